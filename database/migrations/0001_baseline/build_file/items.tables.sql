-- The hospital's item master: the name of every item a cost centre charges, by its revenue code
-- and item code, and whether the item is a procedure (the social-service discount rates procedures
-- and supplies differently).
CREATE TABLE build_file.tbCoItem (
    RevenueID  varchar(10)   NOT NULL REFERENCES build_file.tbCoRevenueCode (RevenueID),
    ItemID     varchar(20)   NOT NULL,
    ItemName   varchar(100)  NOT NULL,
    QFSProc    char(1)       NOT NULL DEFAULT 'N' CHECK (QFSProc IN ('Y', 'N')),
    PRIMARY KEY (RevenueID, ItemID)
);
