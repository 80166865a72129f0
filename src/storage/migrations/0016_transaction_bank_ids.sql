-- The bank's own id of an imported transaction (OFX FITID, a CAMT reference, an MT940 bank reference), so a
-- statement imported again, or one overlapping an earlier one, is recognised entry by entry. Null for everything
-- not imported from such a statement. The index answers "does this account hold this id" during an import; only
-- rows with an id are in it, so other transaction writes do not pay for it.
ALTER TABLE transactions ADD COLUMN bank_id TEXT;
CREATE INDEX idx_transactions_account_bank_id ON transactions(account_id, bank_id) WHERE bank_id IS NOT NULL;
