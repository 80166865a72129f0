-- Optional logo/avatar image for products and companies, replacing the
-- colored-letter placeholder when set.

ALTER TABLE products ADD COLUMN logo_path TEXT;
ALTER TABLE companies ADD COLUMN logo_path TEXT;
