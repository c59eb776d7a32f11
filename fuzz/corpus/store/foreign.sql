-- A database that is not a save: refused and set aside, never overwritten.
CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);
INSERT INTO notes(body) VALUES('shopping');
PRAGMA user_version=3;
