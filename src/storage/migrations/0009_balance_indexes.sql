-- Covering indexes for account balances and the net-worth series: every sum over an account's
-- own transactions, and over the transfers it receives, is read from the index alone, whole or
-- for a range of dates.
CREATE INDEX idx_transactions_account_flow ON transactions(account_id, date, type, amount);
CREATE INDEX idx_transactions_transfer_in ON transactions(transfer_account_id, date, type, amount, to_amount)
    WHERE transfer_account_id IS NOT NULL;
