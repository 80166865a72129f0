-- Tasks can be assigned directly to a company, independent of a product
-- (e.g. "set up a new company website" isn't tied to any one product).

ALTER TABLE tasks ADD COLUMN company_id TEXT REFERENCES companies(id) ON DELETE CASCADE;

CREATE INDEX idx_tasks_company ON tasks(company_id);
