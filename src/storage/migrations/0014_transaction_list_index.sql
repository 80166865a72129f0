-- The transaction list shows a company's rows newest first (date, then creation) and reads only its first rows
-- until the user scrolls. idx_transactions_company_list gives those rows in that order, so the first window is
-- read without sorting the whole company (100,000 transactions: every row sorted before). idx_transactions_company
-- goes: the new index begins with the same column and serves the same lookups, so a transaction write still updates
-- as many indexes as before.
CREATE INDEX idx_transactions_company_list ON transactions(company_id, date, created_at);
DROP INDEX idx_transactions_company;
