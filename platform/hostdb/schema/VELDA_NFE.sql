-- VELDA_NFE: electronic fiscal documents.

CREATE TABLE VELDA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  CHAVE_ACESSO    VARCHAR2(44),
  SITUACAO        VARCHAR2(1),
  FORMA_EMISSAO   NUMBER(2),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);

-- Electronic-document parameters per company: the document-manager service (MENSAGEIRO "M") or the
-- in-process component ("N") with its certificate. The passwords are the installation's settings.
CREATE TABLE VELDA_NFE.PARAMETROS (
  CODIGO_EMPRESA       NUMBER(5) NOT NULL,
  MENSAGEIRO           VARCHAR2(1),
  EDOC_HOST            VARCHAR2(200),
  EDOC_PORTA           NUMBER(5),
  EDOC_GRUPO           VARCHAR2(60),
  EDOC_USUARIO         VARCHAR2(60),
  EDOC_SENHA           VARCHAR2(100),
  CAMINHO_CERTIFICADO  VARCHAR2(300),
  SENHA_CERTIFICADO    VARCHAR2(100),
  CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA)
);
