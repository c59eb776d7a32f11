-- A save as the store writes it: its table, its marks, one value of each kind.
CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
PRAGMA application_id=1263948593;
PRAGMA user_version=1;
INSERT INTO kv VALUES('level', 1, 12), ('highscore', 1, 2500), ('savedTimeEndless', 0, 1),
  ('lastTimeEndless', 2, 1700000000.5), ('userName', 3, 'Ann'), ('soundVolumn', 1, 80),
  ('itemNumber0', 1, 3), ('slot_car2', 0, 0), ('BoolArray', 3, '0101'), ('language', 1, 0);
