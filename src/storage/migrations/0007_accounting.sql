-- Lightweight accounting, scoped to a company (Phase 4)

ALTER TABLE companies ADD COLUMN reporting_currency TEXT NOT NULL DEFAULT 'USD';

CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'checking',
    currency TEXT NOT NULL DEFAULT 'USD',
    opening_balance REAL NOT NULL DEFAULT 0,
    color TEXT NOT NULL DEFAULT '#7c3aed',
    is_archived INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE transaction_categories (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    kind TEXT NOT NULL DEFAULT 'expense',
    color TEXT NOT NULL DEFAULT '#7c3aed'
);

CREATE TABLE transactions (
    id TEXT PRIMARY KEY,
    company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    type TEXT NOT NULL DEFAULT 'expense',
    category_id TEXT REFERENCES transaction_categories(id) ON DELETE SET NULL,
    amount REAL NOT NULL,
    to_amount REAL,
    transfer_account_id TEXT REFERENCES accounts(id) ON DELETE SET NULL,
    currency TEXT NOT NULL DEFAULT 'USD',
    date TEXT NOT NULL,
    payee TEXT,
    notes TEXT,
    product_id TEXT REFERENCES products(id) ON DELETE SET NULL,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE SET NULL,
    recurring_template_id TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE budgets (
    id TEXT PRIMARY KEY,
    company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
    category_id TEXT NOT NULL REFERENCES transaction_categories(id) ON DELETE CASCADE,
    monthly_amount REAL NOT NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    UNIQUE (company_id, category_id)
);

CREATE TABLE recurring_templates (
    id TEXT PRIMARY KEY,
    company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    type TEXT NOT NULL DEFAULT 'expense',
    category_id TEXT REFERENCES transaction_categories(id) ON DELETE SET NULL,
    transfer_account_id TEXT REFERENCES accounts(id) ON DELETE SET NULL,
    amount REAL NOT NULL,
    to_amount REAL,
    payee TEXT,
    frequency TEXT NOT NULL DEFAULT 'monthly',
    next_due_date TEXT NOT NULL,
    is_active INTEGER NOT NULL DEFAULT 1,
    product_id TEXT REFERENCES products(id) ON DELETE SET NULL,
    campaign_id TEXT REFERENCES campaigns(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

CREATE TABLE exchange_rates (
    base_currency TEXT NOT NULL,
    target_currency TEXT NOT NULL,
    rate REAL NOT NULL,
    fetched_at TEXT NOT NULL,
    PRIMARY KEY (base_currency, target_currency)
);

CREATE INDEX idx_accounts_company ON accounts(company_id);
CREATE INDEX idx_transactions_company ON transactions(company_id);
CREATE INDEX idx_transactions_account ON transactions(account_id);
CREATE INDEX idx_transactions_category ON transactions(category_id);
CREATE INDEX idx_transactions_date ON transactions(date);
CREATE INDEX idx_transactions_product ON transactions(product_id);
CREATE INDEX idx_transactions_campaign ON transactions(campaign_id);
CREATE INDEX idx_recurring_company ON recurring_templates(company_id);
CREATE INDEX idx_recurring_next_due ON recurring_templates(next_due_date);

ALTER TABLE assets ADD COLUMN transaction_id TEXT REFERENCES transactions(id) ON DELETE CASCADE;

-- Seed common categories
INSERT INTO transaction_categories (id, name, kind, color) VALUES
    ('cat-advertising', 'Advertising & Marketing', 'expense', '#dc2626'),
    ('cat-software', 'Software & Subscriptions', 'expense', '#2563eb'),
    ('cat-professional', 'Professional Services', 'expense', '#7c3aed'),
    ('cat-office', 'Office Supplies', 'expense', '#d97706'),
    ('cat-travel', 'Travel', 'expense', '#0891b2'),
    ('cat-payroll', 'Payroll & Contractors', 'expense', '#db2777'),
    ('cat-fees', 'Bank Fees', 'expense', '#4b5563'),
    ('cat-other-expense', 'Other Expense', 'expense', '#6b7280'),
    ('cat-product-sales', 'Product Sales', 'income', '#059669'),
    ('cat-service-revenue', 'Service Revenue', 'income', '#059669'),
    ('cat-affiliate', 'Affiliate Income', 'income', '#059669'),
    ('cat-interest', 'Interest Income', 'income', '#059669'),
    ('cat-other-income', 'Other Income', 'income', '#059669');
