-- Types shared by every schema, created before any table. Columns hold them, so they are never
-- dropped and made again: a change to one is a migration of its own.

-- An amount of money. The cashier program holds an amount as a 64-bit count of ten-thousandths, so
-- a stored amount outside that range could never be read back into it: such an amount is refused
-- here, whichever procedure or statement writes it.
CREATE DOMAIN build_file.Currency AS numeric(19,4)
    CONSTRAINT currency_range CHECK (VALUE BETWEEN -922337203685477.5808 AND 922337203685477.5807);
