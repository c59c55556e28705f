/* Een procedure met een eigen afsluitteken */
SET TERM ^ ;
CREATE PROCEDURE P_DUBBEL (X INTEGER) RETURNS (Y INTEGER) AS
BEGIN
  Y = X * 2; -- het dubbele
  SUSPEND;
END^
set terminator !! ^
EXECUTE BLOCK AS BEGIN EXIT; END!!
SET TERM ; !!
update instelling set waarde = '/srv/sjablonen/*.rtf' where naam = 'it''s';
CREATE TABLE "A;B" ("x"";y" INTEGER); INSERT INTO T VALUES (q'{it's; }')
