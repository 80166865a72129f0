-- Companies: products belong to a company; assets can attach directly to a
-- company (e.g. a master logo) without needing a product.

CREATE TABLE companies (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#7c3aed',
    description TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);

ALTER TABLE products ADD COLUMN company_id TEXT REFERENCES companies(id) ON DELETE SET NULL;
ALTER TABLE assets ADD COLUMN company_id TEXT REFERENCES companies(id) ON DELETE CASCADE;

CREATE INDEX idx_products_company ON products(company_id);
CREATE INDEX idx_assets_company ON assets(company_id);
