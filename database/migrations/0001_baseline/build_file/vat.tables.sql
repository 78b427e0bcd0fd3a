-- The VAT divisor: a price that includes VAT, divided by it, is the price without VAT (1.12 at a
-- rate of 12%). The cashier program reads the first row; without a row it computes no VAT.
CREATE TABLE build_file.tbVat (
    Vat  numeric(9,4)  NOT NULL CHECK (Vat >= 1)
);
