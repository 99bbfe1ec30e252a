-- SYS: the part of the data dictionary the stand-in keeps itself.

-- The installation's database users: who may open a session of their own and with which password.
-- Only a salted PBKDF2-HMAC-SHA256 hash of the password is kept (hex texts), with its iteration count;
-- USER_ID is what UID returns in the user's session.
CREATE TABLE SYS.USUARIO_BANCO (
  USERNAME             VARCHAR2(30) NOT NULL,
  USER_ID              NUMBER(10)   NOT NULL,
  PASSWORD_SALT        VARCHAR2(64) NOT NULL,
  PASSWORD_ITERATIONS  NUMBER(10)   NOT NULL,
  PASSWORD_HASH        VARCHAR2(128) NOT NULL,
  ACCOUNT_LOCKED       NUMBER(1)    DEFAULT 0 NOT NULL,
  CONSTRAINT PK_USUARIO_BANCO PRIMARY KEY (USERNAME),
  CONSTRAINT UK_USUARIO_BANCO_ID UNIQUE (USER_ID)
);
