-- Full-text indexes for the global search. The search looks for a term anywhere inside text fields, so a plain
-- index cannot help and every search scanned whole tables (89 ms for a term that matches nothing over 100,000 tasks
-- and 195,000 transactions). Each searched table gets a trigram index of the fields the search reads: a term of three
-- characters or more finds its candidate rows there, and the search keeps exactly those rows that its LIKE pattern
-- matches, in rowid order, so its results are the same as a scan's.
--
-- The indexes hold no copy of the text (external content: they read it from their table when rebuilt) and are kept
-- in step by the triggers below. A row's index entry is removed with the values it was indexed with, before an
-- update or a delete changes them.

CREATE VIRTUAL TABLE tasks_search USING fts5(title, notes, content='tasks', tokenize='trigram');
INSERT INTO tasks_search(tasks_search) VALUES ('rebuild');
CREATE TRIGGER tasks_search_insert AFTER INSERT ON tasks BEGIN
    INSERT INTO tasks_search(rowid, title, notes) VALUES (new.rowid, new.title, new.notes);
END;
CREATE TRIGGER tasks_search_delete AFTER DELETE ON tasks BEGIN
    INSERT INTO tasks_search(tasks_search, rowid, title, notes) VALUES ('delete', old.rowid, old.title, old.notes);
END;
CREATE TRIGGER tasks_search_update AFTER UPDATE OF title, notes ON tasks BEGIN
    INSERT INTO tasks_search(tasks_search, rowid, title, notes) VALUES ('delete', old.rowid, old.title, old.notes);
    INSERT INTO tasks_search(rowid, title, notes) VALUES (new.rowid, new.title, new.notes);
END;

CREATE VIRTUAL TABLE campaigns_search USING fts5(name, goal, notes, content='campaigns', tokenize='trigram');
INSERT INTO campaigns_search(campaigns_search) VALUES ('rebuild');
CREATE TRIGGER campaigns_search_insert AFTER INSERT ON campaigns BEGIN
    INSERT INTO campaigns_search(rowid, name, goal, notes) VALUES (new.rowid, new.name, new.goal, new.notes);
END;
CREATE TRIGGER campaigns_search_delete AFTER DELETE ON campaigns BEGIN
    INSERT INTO campaigns_search(campaigns_search, rowid, name, goal, notes) VALUES ('delete', old.rowid, old.name, old.goal, old.notes);
END;
CREATE TRIGGER campaigns_search_update AFTER UPDATE OF name, goal, notes ON campaigns BEGIN
    INSERT INTO campaigns_search(campaigns_search, rowid, name, goal, notes) VALUES ('delete', old.rowid, old.name, old.goal, old.notes);
    INSERT INTO campaigns_search(rowid, name, goal, notes) VALUES (new.rowid, new.name, new.goal, new.notes);
END;

CREATE VIRTUAL TABLE products_search USING fts5(name, description, content='products', tokenize='trigram');
INSERT INTO products_search(products_search) VALUES ('rebuild');
CREATE TRIGGER products_search_insert AFTER INSERT ON products BEGIN
    INSERT INTO products_search(rowid, name, description) VALUES (new.rowid, new.name, new.description);
END;
CREATE TRIGGER products_search_delete AFTER DELETE ON products BEGIN
    INSERT INTO products_search(products_search, rowid, name, description) VALUES ('delete', old.rowid, old.name, old.description);
END;
CREATE TRIGGER products_search_update AFTER UPDATE OF name, description ON products BEGIN
    INSERT INTO products_search(products_search, rowid, name, description) VALUES ('delete', old.rowid, old.name, old.description);
    INSERT INTO products_search(rowid, name, description) VALUES (new.rowid, new.name, new.description);
END;

CREATE VIRTUAL TABLE companies_search USING fts5(name, description, content='companies', tokenize='trigram');
INSERT INTO companies_search(companies_search) VALUES ('rebuild');
CREATE TRIGGER companies_search_insert AFTER INSERT ON companies BEGIN
    INSERT INTO companies_search(rowid, name, description) VALUES (new.rowid, new.name, new.description);
END;
CREATE TRIGGER companies_search_delete AFTER DELETE ON companies BEGIN
    INSERT INTO companies_search(companies_search, rowid, name, description) VALUES ('delete', old.rowid, old.name, old.description);
END;
CREATE TRIGGER companies_search_update AFTER UPDATE OF name, description ON companies BEGIN
    INSERT INTO companies_search(companies_search, rowid, name, description) VALUES ('delete', old.rowid, old.name, old.description);
    INSERT INTO companies_search(rowid, name, description) VALUES (new.rowid, new.name, new.description);
END;

CREATE VIRTUAL TABLE transactions_search USING fts5(payee, notes, content='transactions', tokenize='trigram');
INSERT INTO transactions_search(transactions_search) VALUES ('rebuild');
CREATE TRIGGER transactions_search_insert AFTER INSERT ON transactions BEGIN
    INSERT INTO transactions_search(rowid, payee, notes) VALUES (new.rowid, new.payee, new.notes);
END;
CREATE TRIGGER transactions_search_delete AFTER DELETE ON transactions BEGIN
    INSERT INTO transactions_search(transactions_search, rowid, payee, notes) VALUES ('delete', old.rowid, old.payee, old.notes);
END;
CREATE TRIGGER transactions_search_update AFTER UPDATE OF payee, notes ON transactions BEGIN
    INSERT INTO transactions_search(transactions_search, rowid, payee, notes) VALUES ('delete', old.rowid, old.payee, old.notes);
    INSERT INTO transactions_search(rowid, payee, notes) VALUES (new.rowid, new.payee, new.notes);
END;

CREATE VIRTUAL TABLE assets_search USING fts5(original_filename, notes, content='assets', tokenize='trigram');
INSERT INTO assets_search(assets_search) VALUES ('rebuild');
CREATE TRIGGER assets_search_insert AFTER INSERT ON assets BEGIN
    INSERT INTO assets_search(rowid, original_filename, notes) VALUES (new.rowid, new.original_filename, new.notes);
END;
CREATE TRIGGER assets_search_delete AFTER DELETE ON assets BEGIN
    INSERT INTO assets_search(assets_search, rowid, original_filename, notes) VALUES ('delete', old.rowid, old.original_filename, old.notes);
END;
CREATE TRIGGER assets_search_update AFTER UPDATE OF original_filename, notes ON assets BEGIN
    INSERT INTO assets_search(assets_search, rowid, original_filename, notes) VALUES ('delete', old.rowid, old.original_filename, old.notes);
    INSERT INTO assets_search(rowid, original_filename, notes) VALUES (new.rowid, new.original_filename, new.notes);
END;

CREATE VIRTUAL TABLE notes_search USING fts5(body, content='notes', tokenize='trigram');
INSERT INTO notes_search(notes_search) VALUES ('rebuild');
CREATE TRIGGER notes_search_insert AFTER INSERT ON notes BEGIN
    INSERT INTO notes_search(rowid, body) VALUES (new.rowid, new.body);
END;
CREATE TRIGGER notes_search_delete AFTER DELETE ON notes BEGIN
    INSERT INTO notes_search(notes_search, rowid, body) VALUES ('delete', old.rowid, old.body);
END;
CREATE TRIGGER notes_search_update AFTER UPDATE OF body ON notes BEGIN
    INSERT INTO notes_search(notes_search, rowid, body) VALUES ('delete', old.rowid, old.body);
    INSERT INTO notes_search(rowid, body) VALUES (new.rowid, new.body);
END;
