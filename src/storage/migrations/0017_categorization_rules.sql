-- Categorization rules, per company, applied in their order to imported rows (and on request to stored ones).
-- A condition left null does not apply; an action left null does nothing. A rule that names an account applies
-- only to it, so it goes with the account; a category, product or campaign that goes only empties its action.
CREATE TABLE categorization_rules (
    id TEXT PRIMARY KEY,
    company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    payee_match TEXT CHECK (payee_match IN ('contains', 'starts_with', 'equals', 'regex')),
    payee_pattern TEXT,
    notes_match TEXT CHECK (notes_match IN ('contains', 'starts_with', 'equals', 'regex')),
    notes_pattern TEXT,
    amount_min REAL,
    amount_max REAL,
    amount_sign TEXT CHECK (amount_sign IN ('expense', 'income')),
    account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE,
    category_id TEXT REFERENCES transaction_categories(id) ON DELETE SET NULL,
    set_payee TEXT,
    product_id TEXT REFERENCES products(id) ON DELETE SET NULL,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);
CREATE INDEX idx_categorization_rules_company ON categorization_rules(company_id, position);
CREATE INDEX idx_categorization_rules_account ON categorization_rules(account_id);

CREATE TABLE categorization_rule_tags (
    rule_id TEXT NOT NULL REFERENCES categorization_rules(id) ON DELETE CASCADE,
    tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
    PRIMARY KEY (rule_id, tag_id)
);
CREATE INDEX idx_categorization_rule_tags_tag ON categorization_rule_tags(tag_id);

-- Where a transaction's category came from: 'rule', 'suggested' (learned from the company's own categories, not
-- yet accepted), or null for the user's own choice (and every row from before).
ALTER TABLE transactions ADD COLUMN category_source TEXT CHECK (category_source IN ('rule', 'suggested'));
