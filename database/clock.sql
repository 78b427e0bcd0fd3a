-- The hospital's time zone (psql variable time_zone, set by ./load), the one place that names it:
-- every routine that reads or writes tables runs in it (grants.sql), and the program sets it on its
-- sessions, so that a date the server writes, compares or shows is the hospital's whatever zone a
-- session chose.
CREATE FUNCTION billing.fnCash_TimeZone()
RETURNS text
LANGUAGE sql IMMUTABLE
RETURN :'time_zone';
