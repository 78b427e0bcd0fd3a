-- The hand-over of a collector at an unlock: whoever signs in at the lock screen goes on as the
-- collector in force there, and may then work as that collector as far as the sign-in it replaced
-- could (billing.fnCash_SignInMayActFor).

-- Called by the new sign-in's connection with the secret of the sign-in it replaces, before that
-- one signs out. Records that the new sign-in may work as the collector when the previous sign-in
-- stands (not signed out, one of its connections open) and could itself work as the collector;
-- otherwise records nothing. Whether it was recorded is returned.
CREATE FUNCTION billing.spCash_TakeOverCollector(aPreviousSecret varchar, aCollector varchar)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    vSignedIn record := billing.fnCash_SignedIn();
    vPrevious password.tbSignIn;
BEGIN
    SELECT s.* INTO vPrevious FROM password.fnStandingSignIn(aPreviousSecret) s;
    IF NOT FOUND OR NOT billing.fnCash_SignInMayActFor(vPrevious.SignInID, vPrevious.EmployeeID, aCollector) THEN
        RETURN false;
    END IF;
    INSERT INTO password.tbSignInHandOver (SignInID, Collector, FromSignInID, HandedOverAt)
    VALUES (vSignedIn.SignInID, aCollector, vPrevious.SignInID, date_trunc('second', localtimestamp))
    ON CONFLICT (SignInID, Collector) DO NOTHING;
    RETURN true;
END;
$$;
