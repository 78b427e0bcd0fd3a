-- Cash options: one row for the whole cashier section.
CREATE TABLE billing.tbCashOptions (
    HeadCashierID  varchar(20),
    Discount       boolean,
    ViewReceipt    boolean
);

-- Rights of each user, one row per user and program: FormType "1" is the cashier program, "2"
-- hospital billing and "3" receivables. A right left Null is not granted.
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
    CreditMemo          boolean,
    DoctorRefund        boolean,
    -- read by the billing and receivables programs; the cashier program only stores them
    Verify              boolean,
    Discharge           boolean,
    Consolidate         boolean,
    PartitionAccount    boolean,
    UpdateAccount       boolean,
    SOA                 boolean,
    UpdateBill          boolean,
    AdjustBill          boolean,
    ClearanceOverride   boolean,
    Wenk                boolean,
    RevokeWnek          boolean,
    PaymentRequest      boolean,
    ComputeDiscount     boolean,
    MasterFile          boolean,
    PatientLedger       boolean,
    Allocation          boolean,
    Blocklist           boolean,
    ManualAR            boolean,
    CIFile              boolean,
    RecomputeBill       boolean,
    PRIMARY KEY (UserID, FormType)
);
