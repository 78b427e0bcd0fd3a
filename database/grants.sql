-- The role the cashier program connects as (psql variable app_role, set by ./load): it is no
-- superuser, creates and owns nothing and runs no server program. It holds what the program's own
-- statements do and nothing more: it reads the tables the program and its report templates read,
-- writes none directly, and reaches everything else (receipts, their lines, amounts, paid marks,
-- the OR series, the principal ORs, the postings, the print buffer) through the functions, which
-- run with their owner's rights.
-- No money row can be deleted or changed around them.
-- A table is read or written directly, and a function executed, only once named here.

SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'app_role') AS app_role_missing \gset
\if :app_role_missing
CREATE ROLE :"app_role" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
\endif

-- The role's sessions leave the owner, and other programs sharing the server, room to connect:
-- every workstation connects as the role, and idle or abandoned sessions of it must not take every
-- slot the server has. The room is CASHIER_OWNER_CONNECTIONS (set by ./load, default 10) below
-- what the server gives roles that are no superuser. Changing a role's limit takes CREATEROLE; an
-- owner without it is told what to ask a superuser to run.
SELECT format('ALTER ROLE %I CONNECTION LIMIT %s', :'app_role',
              greatest(1, current_setting('max_connections')::int
                          - current_setting('superuser_reserved_connections')::int
                          - coalesce(nullif(current_setting('reserved_connections', true), '')::int, 0)
                          - :owner_connections)) AS connection_limit,
       rolsuper OR rolcreaterole AS may_limit
FROM pg_roles WHERE rolname = current_user \gset
\if :may_limit
:connection_limit;
\else
\warn 'The program''s role keeps its connection limit: this owner may not change it. Ask a superuser to run: ' :connection_limit
\endif

-- A large object outlives the session that stored it and has no size of its own, so a role that
-- could create or grow one could fill the server's disk. The functions that do are every role's
-- (PUBLIC's) in every database; only a superuser may take them away, for this database: a load as a
-- superuser does, and an owner that may not is told what to ask a superuser to run.
SELECT 'REVOKE EXECUTE ON FUNCTION pg_catalog.lo_creat(integer), pg_catalog.lo_create(oid), '
       'pg_catalog.lo_from_bytea(oid, bytea), pg_catalog.lowrite(integer, bytea), '
       'pg_catalog.lo_put(oid, bigint, bytea), pg_catalog.lo_truncate(integer, integer), '
       'pg_catalog.lo_truncate64(integer, bigint) FROM PUBLIC' AS large_object_revoke,
       rolsuper AS may_revoke_large_objects
FROM pg_roles WHERE rolname = current_user \gset
\if :may_revoke_large_objects
:large_object_revoke;
\else
\warn 'The program''s role may still store large objects: this owner may not take that away. Ask a superuser to run in this database: ' :large_object_revoke
\endif

-- Servers before PostgreSQL 15 let every role create objects in public.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- Whatever the role held before (a database granted by an earlier load included), it holds what
-- follows and nothing else. Revoking a table's rights revokes its columns' too.
REVOKE ALL
    ON ALL TABLES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM :"app_role";
REVOKE ALL
    ON ALL SEQUENCES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM :"app_role";

GRANT USAGE ON SCHEMA billing, build_file, patient_data, password, inventory, accounting
    TO :"app_role";

-- Read by the program's own statements (SELECT * of a receipt, a user's rights, the OR series, the
-- principal OR, shifts, options, look-up lists) and by the report templates' tables (OR.rpt reads
-- the print buffer, SOA_Summarized.rpt the receipts).
GRANT SELECT ON
    billing.tbCashORMaster, billing.tbCashDumpOR, billing.tbCashPrincipalOR,
    billing.tbCashReceiptTerminal, billing.tbCashShift, billing.tbCashOptions,
    billing.tbFinancialUserSettings, billing.tbMSSClassification,
    build_file.tbCoPaymentType, build_file.tbCoCard, build_file.tbCoBank,
    build_file.tbCoRevenueCode, build_file.tbVat
    TO :"app_role";

-- The credit-card report window looks a typed batch number up and counts the batches.
GRANT SELECT ON billing.tbCashCardBatch TO :"app_role";

-- Withheld: the password hashes, password.tbPasswordMain.PasswordHash (the suite's sign-in) and
-- patient_data.tbHospitalInfo.ReceivablePassword (the user-settings editor). The program never
-- reads a hash: a password is compared with it inside a function that runs with its owner's
-- rights. The other columns of those two tables (employee names, the hospital's name) may be read,
-- none written.
SELECT format('GRANT SELECT (%s) ON %s TO %I',
              string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum), s.tab, :'app_role')
FROM (VALUES ('password.tbpasswordmain'::regclass, 'passwordhash'::name),
             ('patient_data.tbhospitalinfo'::regclass, 'receivablepassword'::name)) AS s (tab, hash)
JOIN pg_attribute a ON a.attrelid = s.tab AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> s.hash
GROUP BY s.tab
\gexec

-- The program's role executes the entry points named below and no other routine: the steps they
-- take inside (checks, postings, reversals, the locks they hold, the sign-in's own steps) run with
-- the owner's rights from within them and need no grant. An IMMUTABLE entry point keeps its
-- caller's rights, and so calls no other routine. Whatever the role or PUBLIC held before goes
-- first.
REVOKE ALL
    ON ALL ROUTINES IN SCHEMA billing, build_file, patient_data, password, inventory, accounting
    FROM PUBLIC, :"app_role";

-- The receipts and the print buffer name patients and payors: the role reads their rows only on a
-- connection bound to a signed-in employee, and a connection bound to no one is refused, as the
-- other reads of a patient's or payor's particulars are. The check runs once a statement.
CREATE POLICY signed_in ON billing.tbCashORMaster FOR SELECT TO :"app_role"
    USING ((SELECT billing.fnCash_RequireSignedIn()));
CREATE POLICY signed_in ON billing.tbCashDumpOR FOR SELECT TO :"app_role"
    USING ((SELECT billing.fnCash_RequireSignedIn()));
GRANT EXECUTE ON ROUTINE
    billing.fnCash_RequireSignedIn
    TO :"app_role";

-- A routine made later, by a load or by hand, is no one's to execute until it is named here.
-- PostgreSQL lets every role execute a new function unless its maker's default privileges say
-- otherwise, and a schema's own default privileges cannot take that right away: it is withdrawn
-- for every function the owner of the schemas makes in this database.
SELECT DISTINCT format('ALTER DEFAULT PRIVILEGES FOR ROLE %I REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC',
                       pg_get_userbyid(n.nspowner))
FROM pg_namespace n
WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting')
\gexec

-- The sign-in: the log-on dialog and the lock screen check a password and take its answer from a
-- later transaction; the session's other connections bind themselves with the sign-in's secret;
-- the program signs out when it ends. The check of three values is what an older program calls:
-- it tells that workstation to install the new version.
GRANT EXECUTE ON ROUTINE
    password.spCheckPassword(varchar, varchar),
    password.spCheckPassword(text, text, text),
    password.spSignIn,
    password.spBindConnection,
    password.spSignOut
    TO :"app_role";

-- The session's employee names, read in the program's own query.
GRANT EXECUTE ON ROUTINE
    password.fnEmployeeName
    TO :"app_role";

-- The database's time zone, which the program sets on every session it opens.
GRANT EXECUTE ON ROUTINE
    billing.fnCash_TimeZone
    TO :"app_role";

-- File / User Settings: its password (checked, then answered from a later transaction), the list
-- of users and their rights.
GRANT EXECUTE ON ROUTINE
    password.spCheckSettingsPassword,
    password.spAnswerSettingsPassword,
    billing.spBilling_SearchFinancialUsers,
    billing.spBilling_SaveUserSettingsCash
    TO :"app_role";

-- The cashier's environment (its principal OR, and who holds one it was refused), the collector
-- change and the unlock's hand-over of a collector, the head cashier, and the collector asked by
-- the period dialogs.
GRANT EXECUTE ON ROUTINE
    billing.spCash_CollectorValidate,
    billing.spCash_SavePrincipalOR,
    billing.spCash_PrincipalORCollectors,
    billing.spCash_TakeOverCollector,
    billing.spCash_UpdateHeadCashier,
    billing.spCash_SearchCardBatch
    TO :"app_role";

-- The suite's look-ups: doctors, companies, other revenues, revenue codes, in- and out-patients,
-- regular patients.
GRANT EXECUTE ON ROUTINE
    build_file.spLookup_Doctor,
    build_file.spLookup_Company,
    build_file.spLookup_OtherRevenue,
    build_file.spLookup_RevenueCode,
    patient_data.spLookup_Inpatient,
    patient_data.spLookup_Outpatient,
    billing.spGlobal_RegularPatients
    TO :"app_role";

-- The receipt entry window: its pick lists, charge slips and assessments, the payor's bill.
GRANT EXECUTE ON ROUTINE
    billing.spCash_SearchAccountCodes,
    billing.spCash_SearchDiscountCodes,
    billing.spCash_SearchAssess,
    billing.spCash_AssessStatus,
    billing.spCash_LoadChargeSlip,
    billing.spCash_LoadAssessment,
    billing.spCash_ItemName,
    billing.spCash_ComputeHospitalBill,
    billing.sp_transactions_with_doctor_related_entries
    TO :"app_role";

-- The save of a receipt: the lock on its items, the master and its lines, payments, postings and
-- paid marks, the collector's OR series, and the key that tells a lost answer's save.
GRANT EXECUTE ON ROUTINE
    billing.spCash_LockReceiptItems,
    billing.spCash_SaveOR_Master,
    billing.spCash_SaveOR_MasterExtra,
    billing.spCash_ReceiptOfSaveKey,
    billing.spCash_SaveChargeSlips4,
    billing.spCash_SaveCardMaster,
    billing.spCash_UpdateReceipt3,
    billing.spCash_MarkAssessment,
    billing.spCash_MarkChargeSlip,
    billing.spCash_SaveAssessment_Account,
    billing.spCash_SaveOPDTrans_Slip,
    billing.spCash_SaveToCommunication2,
    billing.spCash_SaveToCashTrans2,
    billing.spCash_SavePayment_Discount,
    billing.spCash_SaveToStockCard,
    billing.spCash_AddPackageToStockCard2,
    inventory.Drug_AppendStockCard,
    billing.sp_Cash_SaveLabMaster,
    billing.sp_Cash_SaveNeuroMaster,
    billing.sp_Cash_SaveNuclearMaster,
    billing.sp_Cash_SavePulmoMaster,
    billing.spCash_SaveCardioMaster,
    billing.spCash_SaveGenericMaster,
    billing.spCash_SaveMRI,
    billing.spCash_SavePTLogbook,
    billing.spCash_SaveRadioMaster
    TO :"app_role";

-- Printing a receipt (OR.rpt reads the print buffer, which is emptied and written for each
-- receipt) and the principal OR's series (OR_SERIES.rpt).
GRANT EXECUTE ON ROUTINE
    billing.spCash_ClearDumpTable,
    billing.spCash_SaveDumpTableZolt,
    billing.spCash_PrincipalOR
    TO :"app_role";

-- Reprint (OR.rpt reads a changed receipt's lines), OR display, inquiry and the adjustment's item
-- list.
GRANT EXECUTE ON ROUTINE
    billing.spCash_ReprintLines,
    billing.spCash_ReprintChangedLines,
    billing.spCash_ReprintCard,
    billing.sp_Cash_LoadORNumber,
    billing.spCash_ORDetail,
    billing.spCash_InquiryList,
    billing.spCash_InquiryDetail,
    billing.spCash_GetPayMode,
    billing.spCash_SearchReceiptDetails
    TO :"app_role";

-- Cancellation and adjustment of a receipt, and of a card transaction on its own.
GRANT EXECUTE ON ROUTINE
    billing.spCash_CancelORHeader,
    billing.spCash_AdjustORHeader,
    billing.spCash_CancelORDetail_Slip,
    billing.spCash_CancelRelatedCharges,
    billing.spCash_CancelRelatedStockCharges,
    billing.spCash_CancelAssessReceipt,
    billing.spCash_CardHeader,
    billing.spCash_CardCancelHeader,
    billing.spCash_CardCancelDetail,
    billing.spCash_CardCancelStockItems,
    billing.spCash_CardUndoneNote
    TO :"app_role";

-- Per item adjustment (the refund), what a receipt still holds and why a refund would be refused,
-- read before it posts.
GRANT EXECUTE ON ROUTINE
    billing.spCash_DeductORMaster,
    billing.spCash_DeductChargeSlips,
    billing.spCash_RevokePaidItem,
    billing.spCash_RefundableAmount,
    billing.spCash_RefundRefusal
    TO :"app_role";

-- Receipt update, the clearance slip, the cash position window.
GRANT EXECUTE ON ROUTINE
    billing.spCash_UpdateORMaster,
    billing.spCash_SaveCashierDischargeList,
    billing.spCash_ForwardedBalance,
    billing.spCash_CashPositionReceiptSeries,
    billing.spCash_LoadCashPosition,
    billing.spCash_UpdatePosition
    TO :"app_role";

-- The credit-card report window and the total monthly collection window.
GRANT EXECUTE ON ROUTINE
    billing.spCash_ReportCreditCard_Daily,
    billing.spCash_ReportCreditCard_Preview,
    billing.spCash_ReportCreditCard_Batch,
    billing.spCash_ReportCreditCard_Final,
    billing.spCash_GetReceipts,
    billing.spCash_ReportTotalMonthlyCollection_Receipts
    TO :"app_role";

-- The report templates' tables, each under the templates that read it.
GRANT EXECUTE ON ROUTINE
    -- SOA_Summarized.rpt
    billing.spCash_SOAPatient,
    billing.spCash_SOACharges,
    billing.spCash_SOAPayments,
    billing.spCash_SOABalance,
    -- OR_SERIES.rpt
    billing.fnCash_PrincipalORAmounts,
    -- the daily reports: DailyCollectionReport, DailySummaryReport, DailyReportSummary,
    -- DailyBreakdownReport(DateRange), DailyCashCollection_PF, obcollectionrep(percollector)
    billing.fnCash_ReportCollector,
    billing.fnCash_DailyCollection,
    billing.fnCash_DailyRevenues,
    billing.fnCash_ReportTenders,
    billing.fnCash_ReportCheques,
    billing.fnCash_ReportSeries,
    billing.fnCash_DailyBreakdown,
    billing.fnCash_BreakdownDateRange,
    billing.fnCash_ObCollection,
    -- the day's collections by kind: totalcollectionoftheday, inpatient-, outpatientdailycollectionrep,
    -- mabrentalcollection, treadmillcollection(percollector), withholdingatsourcecollection,
    -- ReportListOfDeposit, ReportListOfPayments, ListOfPaymentsForVAT, ReportCheckPayment
    billing.fnCash_DayRevenues,
    billing.fnCash_InPatientCollection,
    billing.fnCash_OutPatientCollection,
    billing.fnCash_MabRentalCollection,
    billing.fnCash_TreadmillCollection,
    billing.fnCash_SourceCollection,
    billing.fnCash_ListOfDeposits,
    billing.fnCash_ListOfAccountPayments,
    billing.fnCash_PaymentsForVAT,
    billing.fnCash_CheckPayments,
    billing.fnCash_CheckPaymentsPerCollector,
    -- the cashiers' summaries: CashiersDailySummaryReport, CashiersMonthlySummaryReport
    billing.fnCash_CashiersDailySummary,
    billing.fnCash_CashiersMonthlySummary,
    -- the lists: Issued_ORAll, CashAssessmentReport, ReportListPrincipalOR, ReportCashPosition
    billing.fnCash_ListCollector,
    billing.fnCash_ListOfPayments,
    billing.fnCash_ListOfAssessments,
    billing.fnCash_PrincipalORList,
    billing.fnCash_CashPositionReport,
    -- the monthly reports: ReportMonthlyCollection(AccountCode, ByCollector), ReportMonthlyDiscount,
    -- ReportMonthlyQFS, ReportTotalMonthlyCollection, ReportAccountCurrent(Collector, Head),
    -- MonthlyIncomeSummary
    billing.fnCash_MonthName,
    billing.fnCash_MonthlyCollection,
    billing.fnCash_MonthlyCollectionByAccount,
    billing.fnCash_CollectorsNamed,
    billing.fnCash_MonthlyCollectionOfCollector,
    billing.fnCash_MonthlyDiscounts,
    billing.fnCash_QFSPeriod,
    billing.fnCash_MonthlyQFS,
    billing.fnCash_TotalMonthlyCollection,
    billing.fnCash_AccountCurrent,
    billing.fnCash_AccountCurrentHead,
    billing.fnCash_MonthlyIncome,
    -- the doctors' reports: DoctorsCopyReport, PerDoctorsReport, PerORDoctorsReport,
    -- DocListofPaymentsDetailed, DoctorsPerformanceReport, MonthlyDoctorSummary,
    -- ReportSummaryProfessionalFee
    billing.fnCash_DoctorsFeesPerDoctor,
    billing.fnCash_DoctorsFeesPerOR,
    billing.fnCash_DoctorsCollector,
    billing.fnCash_DoctorsWithBankAccount,
    billing.fnCash_DoctorsWithoutBankAccount,
    billing.fnCash_DoctorsPaymentList,
    billing.fnCash_DoctorsPerformance,
    billing.fnCash_DoctorsIncomeSummary,
    billing.fnCash_ProfessionalFeeSummary,
    -- the card reports: CreditCardReport, CreditCardReportByCard, ReportCreditCardTrans
    billing.fnCash_CreditCardReport,
    billing.fnCash_CreditCardReportByBank,
    billing.fnCash_CreditCardTransHeading,
    billing.fnCash_CreditCardTrans,
    billing.fnCash_CreditCardTransByCard,
    billing.fnCash_CreditCardTransByCollector,
    -- ReportSummaryBalletTicket
    billing.fnCash_BalletTicketSummary
    TO :"app_role";

-- The routines the program's role executes, and the tables' trigger functions, run with their
-- owner's rights under a search path that no caller can change (pg_catalog first, pg_temp last, so
-- that nothing a session creates stands in for a name: the functions name every table, function
-- and type by its schema, pgcrypto's crypt() as public.crypt), in the hospital's time zone and date
-- order, whatever the session set: a session in another zone would move "today", and every time
-- stamp a routine or a column's default writes, by hours. A trigger deferred to the commit runs
-- outside any routine, and so takes them itself. The other routines are no one's to execute but
-- the owner's: they run only inside those, with the rights and settings of the routine or trigger
-- that called them, and take none of their own, which would cost each of the hundreds of calls of a
-- save a change of user and of settings, and keep a SQL function from being put in place of its
-- call. An IMMUTABLE routine reads no table and no clock, needs no rights and keeps its caller's
-- settings.
SELECT format('ALTER ROUTINE %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp '
              'SET TimeZone = %L SET DateStyle = ''ISO, MDY''',
              p.oid::regprocedure, billing.fnCash_TimeZone())
FROM pg_proc p
JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting')
  AND p.prokind IN ('f', 'p')
  AND p.provolatile <> 'i'
  AND (p.prorettype = 'pg_catalog.trigger'::regtype OR has_function_privilege(:'app_role', p.oid, 'EXECUTE'))
ORDER BY p.oid
\gexec

-- A binding names its connection's server process and that process's start, which the functions
-- read as their owner: the owner must see the start of the program's sessions, as a superuser
-- does and a member of the program's role does.
SELECT NOT rolsuper AND NOT pg_has_role(current_user, :'app_role', 'USAGE') AS owner_needs_membership
FROM pg_roles WHERE rolname = current_user \gset
\if :owner_needs_membership
GRANT :"app_role" TO CURRENT_USER;
\endif
