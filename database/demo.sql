-- Demo data: a hospital with cashiers, a supervisor, patients and slips to work with.

\ir password/demo.sql
