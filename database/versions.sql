-- The version table: one row for each numbered migration applied to this database, by its number.
-- Only the role that loads the database uses it; the program's role holds no right on it.
-- Set by ./load: migration_files, the migrations this load is to apply when missing; baseline_file
-- and baseline_tables, the first migration and the tables it creates.

SELECT to_regclass('public.tbSchemaMigration') IS NULL AS versions_missing \gset
CREATE TABLE IF NOT EXISTS public.tbSchemaMigration (
    Version    integer    PRIMARY KEY,
    FileName   varchar    NOT NULL,
    AppliedAt  timestamp  NOT NULL DEFAULT date_trunc('second', localtimestamp)
);

-- A database that an earlier version of this program loaded has no version table, and holds every
-- table of the baseline: it is at the baseline, which is recorded as applied. A database holding
-- only some of them was made otherwise, and is not taken for it.
\if :versions_missing
SELECT count(*) FILTER (WHERE to_regclass(t) IS NOT NULL) > 0 AS baseline_found,
       coalesce(string_agg(t, ', ') FILTER (WHERE to_regclass(t) IS NULL), '') AS baseline_missing
FROM unnest(string_to_array(:'baseline_tables', ' ')) AS t
\gset
\if :baseline_found
SELECT :'baseline_missing' = '' AS baseline_complete \gset
\if :baseline_complete
INSERT INTO public.tbSchemaMigration (Version, FileName)
VALUES (substring(:'baseline_file' FROM '^[0-9]+')::integer, :'baseline_file');
\echo The database holds the tables of :baseline_file from before migrations were recorded: recorded as applied.
\else
\warn The database holds some tables of :baseline_file but lacks :baseline_missing
DO $$ BEGIN RAISE EXCEPTION 'the database holds only part of the baseline''s tables: it was not loaded by this program'; END $$;
\endif
\endif
\endif

-- Whether this load creates the tables, and whether it has any migration to apply.
SELECT NOT EXISTS (SELECT 1 FROM public.tbSchemaMigration) AS tables_created \gset
SELECT count(*) = 0 AS up_to_date
FROM unnest(string_to_array(:'migration_files', ' ')) AS f
WHERE NOT EXISTS (SELECT 1 FROM public.tbSchemaMigration WHERE Version = substring(f FROM '^[0-9]+')::integer)
\gset
\if :up_to_date
\echo The database is up to date: no migration to apply.
\endif
