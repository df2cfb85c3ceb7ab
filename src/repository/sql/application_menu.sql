/*
 * The application database's own MENU table, as the designer's menu-access
 * command uses it. Firebird 3, dialect 3.
 */

CREATE GENERATOR GEN_MENU;

CREATE TABLE MENU (
    ID             INTEGER NOT NULL,
    SISTEMA        INTEGER,
    ITEM           VARCHAR(40),
    DESCRICAO      VARCHAR(60),
    ATIVO          CHAR(1),
    HTTP           VARCHAR(100),
    USER1          INTEGER,
    USER2          INTEGER,
    DATAUSER1      TIMESTAMP,
    DATAUSER2      TIMESTAMP,
    IP1            VARCHAR(45),
    IP2            VARCHAR(45),
    VERSAO1        VARCHAR(20),
    VERSAO2        VARCHAR(20),
    CONSTRAINT PK_MENU PRIMARY KEY (ID)
);

CREATE INDEX IDX_MENU_SISTEMA_ITEM ON MENU (SISTEMA, ITEM);

SET TERM ^ ;

CREATE TRIGGER MENU_BI FOR MENU ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.ID = NEXT VALUE FOR GEN_MENU;
END^

SET TERM ; ^
