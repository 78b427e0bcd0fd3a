-- VAT at 12%.
INSERT INTO build_file.tbVat (Vat) VALUES (1.12);
