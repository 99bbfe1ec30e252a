-- VELDA_MAT: materials, stock and the notes that move them.

CREATE TABLE VELDA_MAT.ESTADO (
  UF           VARCHAR2(2) NOT NULL,
  NOME         VARCHAR2(60),
  CODIGO_IBGE  NUMBER(5),
  CONSTRAINT PK_ESTADO PRIMARY KEY (UF)
);
