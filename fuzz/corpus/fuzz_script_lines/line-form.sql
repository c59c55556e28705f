CREATE TABLE T (ID INTEGER)
-- geen afsluittekens: een opdracht per regel
INSERT INTO T VALUES (1)
INSERT INTO T VALUES (2) /* twee */
