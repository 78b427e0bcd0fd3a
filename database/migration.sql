-- One numbered migration: the file migration_file of the folder migrations (set by ./load), applied
-- unless the version table records its number, and then recorded.

SELECT substring(:'migration_file' FROM '^[0-9]+')::integer AS migration_version \gset
SELECT NOT EXISTS (SELECT 1 FROM public.tbSchemaMigration WHERE Version = :'migration_version') AS migration_pending
\gset
\if :migration_pending
\echo Applying migration :migration_file
\set migration_path :migrations / :migration_file
\i :migration_path
INSERT INTO public.tbSchemaMigration (Version, FileName) VALUES (:'migration_version', :'migration_file');
\endif
