-- Cash options: one row for the whole cashier section.
CREATE TABLE billing.tbCashOptions (
    HeadCashierID  varchar(20),
    Discount       boolean,
    ViewReceipt    boolean
);

-- Rights of each user, one row per user and program (FormType "1" is the cashier program).
CREATE TABLE billing.tbFinancialUserSettings (
    UserID              varchar(20) NOT NULL,
    FormType            varchar(2)  NOT NULL,
    Reports             boolean,
    BuildFile           boolean,
    ORCancellation      boolean,
    ComputerizedOR      boolean,
    ManualOR            boolean,
    TemporaryOR         boolean,
    EditCollectionDate  boolean,
    Refund              boolean,
    ClearanceSlip       boolean,
    PRIMARY KEY (UserID, FormType)
);
