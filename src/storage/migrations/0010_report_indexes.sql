-- Indexes measured on a large dataset (100,000 transactions in one company, 5,000 assets):
-- * a deleted transaction or task takes its attachments with it; without an index on the asset column every
--   deleted row read the whole assets table (deleting an account with 2,000 transactions took a second);
-- * a company's transactions of one type in a period are read from one covering index: budgets, the totals by
--   type and by category (the budgets of a company took 80 ms, now under 1 ms);
-- * idx_transactions_account goes: idx_transactions_account_flow begins with the same column, and every index
--   costs each insert;
-- * idx_transactions_date goes: every read of transactions is of one company or one account, served by the
--   indexes above, and keeping dates in order across all companies cost an import of 100,000 rows a quarter of
--   its time.
CREATE INDEX idx_assets_transaction ON assets(transaction_id);
CREATE INDEX idx_assets_task ON assets(task_id);
CREATE INDEX idx_transactions_company_type ON transactions(company_id, type, date, category_id, amount);
DROP INDEX idx_transactions_account;
DROP INDEX idx_transactions_date;
