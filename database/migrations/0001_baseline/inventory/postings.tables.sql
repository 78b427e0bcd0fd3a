-- The stock card: one row per movement of a stock item. The cashier books sales and returns on it
-- (a return carries a negative quantity); the inventory reads it. Values whose meaning belongs to
-- the inventory are kept as they were sent.
CREATE TABLE inventory.tbInvStockCard (
    CardID          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    -- "PH", "CS", or "RS" when the inventory books it itself
    Department      varchar        NOT NULL,
    -- "CASH" when the inventory's own append wrote the row, "" when the cashier's posting did
    PayorKind       varchar        NOT NULL,
    PayorID         varchar,
    ItemID          varchar        NOT NULL,
    TransDate       timestamp      NOT NULL,
    StockDepartment varchar        NOT NULL,
    -- the OR number, or the item reference ("AS" for "OR") of a package item
    RefNum          varchar        NOT NULL,
    Quantity        numeric(12,2)  NOT NULL,
    Value09         varchar,
    Amount          build_file.Currency NOT NULL,
    UserID          varchar,
    Value12         varchar,
    DiscountCode    varchar,
    DrCr            varchar,
    Value15         varchar,
    LocationID      varchar,
    Value17         varchar,
    PatientClass    varchar,
    Value19         varchar,
    ChargeSlip      varchar,
    PatientType     varchar,
    Value22         varchar,
    Value23         varchar,
    Value24         varchar,
    Value25         varchar,
    -- only the cashier's posting sends the last three
    Discounted      boolean,
    ItemDiscount    build_file.Currency,
    PackageCode     varchar
);
CREATE INDEX tbInvStockCard_RefNum ON inventory.tbInvStockCard (RefNum);
