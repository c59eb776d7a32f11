-- A save whose value does not match its type tag.
CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
PRAGMA application_id=1263948593;
PRAGMA user_version=1;
INSERT INTO kv VALUES('level', 1, 'twelve');
