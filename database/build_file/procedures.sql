-- Look-ups of doctors, companies, other revenues and revenue codes: with an empty code every
-- entry of the list, otherwise the one entry whose code is the given one (without regard to case).
CREATE FUNCTION build_file.spLookup_Doctor(p_Code varchar)
RETURNS TABLE (DoctorID varchar, LastName varchar, FirstName varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.DoctorID, d.LastName, d.FirstName
    FROM build_file.tbCoDoctor d
    WHERE p_Code = '' OR upper(d.DoctorID) = upper(p_Code)
    ORDER BY d.LastName, d.FirstName, d.DoctorID
$$;

CREATE FUNCTION build_file.spLookup_Company(p_Code varchar)
RETURNS TABLE (CompanyID varchar, CompanyName varchar, Class varchar)
LANGUAGE sql STABLE AS $$
    SELECT c.CompanyID, c.CompanyName, c.Class
    FROM build_file.tbCoCompany c
    WHERE p_Code = '' OR upper(c.CompanyID) = upper(p_Code)
    ORDER BY c.CompanyName, c.CompanyID
$$;

CREATE FUNCTION build_file.spLookup_OtherRevenue(p_SectionID varchar, p_Code varchar)
RETURNS TABLE (OtherRevenueID varchar, OtherRevenue varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.OtherRevenueID, o.OtherRevenue
    FROM build_file.tbCoOtherRevenue o
    WHERE upper(o.SectionID) = upper(p_SectionID)
      AND (p_Code = '' OR upper(o.OtherRevenueID) = upper(p_Code))
    ORDER BY o.OtherRevenue, o.OtherRevenueID
$$;

-- Discounts are chosen from the discount lists, never as a line's revenue.
CREATE FUNCTION build_file.spLookup_RevenueCode(p_Code varchar)
RETURNS TABLE (RevenueID varchar, ItemName varchar, AccountCode varchar, LGrp varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.RevenueID, r.ItemName, r.AccountCode, r.LGrp
    FROM build_file.tbCoRevenueCode r
    WHERE r.CashierActive = 'Y' AND r.LGrp <> 'D'
      AND (p_Code = '' OR upper(r.RevenueID) = upper(p_Code))
    ORDER BY r.ItemName, r.RevenueID
$$;
