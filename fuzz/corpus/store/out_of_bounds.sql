-- Values a hand-edited or old save may hold: past the bounds, of other types, NaN.
CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
PRAGMA application_id=1263948593;
PRAGMA user_version=1;
INSERT INTO kv VALUES('level', 1, 99999999999), ('highscore', 1, -5), ('musicVolumn', 1, 1000),
  ('coinToContinue', 3, '12abc'), ('levelDropItem', 2, NULL), ('language', 1, 7),
  ('userName', 3, CAST(x'41ff' AS TEXT)), ('brain_collect', 3, '1,0,1,x');
