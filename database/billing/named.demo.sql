-- The other revenue under which the cashier sells tickets to the hospital's benefit ballet
-- (billing.fnCash_IsBalletTicket), for the summary of payments for ballet tickets.
INSERT INTO build_file.tbCoOtherRevenue (SectionID, OtherRevenueID, OtherRevenue)
VALUES
    ('MI', 'MI04', 'BALLET TICKET');
