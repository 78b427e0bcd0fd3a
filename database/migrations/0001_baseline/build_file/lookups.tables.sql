-- Payment types: the account codes of receipt lines. RevenueID is the transaction code a line
-- takes with the account code; WithSubCode marks accounts whose lines name a sub-code.
CREATE TABLE build_file.tbCoPaymentType (
    PaymentID    varchar(10)   PRIMARY KEY,
    PaymentDesc  varchar(100)  NOT NULL,
    AccountCode  varchar(20),
    RevenueID    varchar(10),
    WithSubCode  boolean       NOT NULL DEFAULT false
);

-- What the discount revenue codes (LGrp "D") carry beyond the revenue code: WithItems "Y" when
-- the discount is worked out item by item over a slip's items.
CREATE TABLE build_file.tbCoDiscountCode (
    RevenueID  varchar(10)  PRIMARY KEY REFERENCES build_file.tbCoRevenueCode (RevenueID),
    WithItems  char(1)      NOT NULL CHECK (WithItems IN ('Y', 'N'))
);

-- Credit cards accepted at the cashier; only Status 'A' is offered.
CREATE TABLE build_file.tbCoCard (
    CardID  varchar(10)  PRIMARY KEY,
    Card    varchar(50)  NOT NULL UNIQUE,
    Status  char(1)      NOT NULL DEFAULT 'A' CHECK (Status IN ('A', 'I'))
);

-- Drawee banks of cheques.
CREATE TABLE build_file.tbCoBank (
    BankID       varchar(10)   PRIMARY KEY,
    Description  varchar(100)  NOT NULL UNIQUE
);
