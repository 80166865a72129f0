-- Covering indexes for account balances and the net-worth series: every sum over an account's
-- own transactions, and over the transfers it receives, is read from the index alone.
CREATE INDEX idx_transactions_account_flow ON transactions(account_id, type, amount, date);
CREATE INDEX idx_transactions_transfer_in ON transactions(transfer_account_id, type, amount, to_amount, date)
    WHERE transfer_account_id IS NOT NULL;
