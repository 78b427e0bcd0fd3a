-- Who is signed in at each workstation, so that the server itself knows whose work a connection
-- does. A sign-in is one row; its secret, which the program holds in memory to bind its other
-- connections, is kept only as a hash. A connection is bound by its server process and that
-- process's start, so a binding dies with its connection and never passes to a later process that
-- the system gives the same number.
CREATE TABLE password.tbSignIn (
    SignInID     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    EmployeeID   varchar     NOT NULL,
    SecretHash   bytea       NOT NULL UNIQUE,
    SignedInAt   timestamp   NOT NULL,
    SignedOutAt  timestamp
);

CREATE TABLE password.tbSignInConnection (
    BackendPID    integer     NOT NULL,
    BackendStart  timestamptz NOT NULL,
    SignInID      bigint      NOT NULL REFERENCES password.tbSignIn (SignInID),
    PRIMARY KEY (BackendPID, BackendStart)
);
CREATE INDEX tbSignInConnection_SignInID ON password.tbSignInConnection (SignInID);

-- Failed password checks by employee code (known or not), for slowing down guessing.
CREATE TABLE password.tbSignInFailure (
    EmployeeID  varchar    NOT NULL,
    FailedAt    timestamp  NOT NULL
);
CREATE INDEX tbSignInFailure_EmployeeID ON password.tbSignInFailure (EmployeeID, FailedAt);

-- Each password check, whose answer is given only from a later transaction: a check that its
-- caller rolls back answers nothing, so no guess escapes the count of failures. Kept a minute.
CREATE TABLE password.tbPasswordCheck (
    TicketHash  bytea      PRIMARY KEY,
    EmployeeID  varchar    NOT NULL,
    DeptCode    varchar,
    Matched     boolean    NOT NULL,
    CheckedAt   timestamp  NOT NULL,
    AnsweredAt  timestamp
);

-- How the password check slows down: after FreeFailures failed checks of one code within
-- WindowMinutes, each further check of that code waits FirstDelayMs, doubling with every further
-- failure up to LongestDelayMs. One row.
CREATE TABLE password.tbSignInPolicy (
    FreeFailures    integer  NOT NULL CHECK (FreeFailures >= 0),
    WindowMinutes   integer  NOT NULL CHECK (WindowMinutes > 0),
    FirstDelayMs    integer  NOT NULL CHECK (FirstDelayMs >= 0),
    LongestDelayMs  integer  NOT NULL CHECK (LongestDelayMs >= FirstDelayMs)
);
INSERT INTO password.tbSignInPolicy VALUES (4, 10, 1000, 8000);

-- Who undid money, beside the moment each undo already records (CancelDate, RefundedAt). A row
-- undone before this migration names no one.
ALTER TABLE billing.tbCashORMaster
    ADD COLUMN CancelledBy varchar,
    ADD COLUMN UpdatedBy varchar,
    ADD COLUMN UpdatedAt timestamp;
ALTER TABLE billing.tbCashCardMaster ADD COLUMN CancelledBy varchar;
ALTER TABLE billing.tbCashRefundItem ADD COLUMN RefundedBy varchar;
-- A miscellaneous collection cancellation is a negative slip row of its own.
ALTER TABLE billing.tbCashOPDTransSlip
    ADD COLUMN CancelledBy varchar,
    ADD COLUMN CancelledAt timestamp;
