CREATE TABLE TEST (ID INTEGER NOT NULL, NAAM VARCHAR(40));
/* commentaar */
-- regel commentaar
insert into test (id, naam) values (1, 'O''Brien');
CREATE USER beheer PASSWORD 'ge''heim';
ALTER USER beheer PASSWORD 'nieuw' ;
update neloversie set versie = '4.10.0.0';
