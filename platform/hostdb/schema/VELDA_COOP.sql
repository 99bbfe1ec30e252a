-- VELDA_COOP: the cooperative's members and their rural properties.

-- A rural property a note is issued to: its address and registrations replace the customer's on the
-- printed note when it has them.
CREATE TABLE VELDA_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE        NUMBER(10),
  NOME                  VARCHAR2(100),
  ENDERECO              VARCHAR2(100),
  BAIRRO                VARCHAR2(60),
  CIDADE                VARCHAR2(60),
  CEP                   VARCHAR2(10),
  UF                    VARCHAR2(2),
  TELEFONE              VARCHAR2(20),
  CNPJ                  VARCHAR2(18),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  INSCRICAO_PRODUTOR    VARCHAR2(20),
  -- The member entity the property belongs to.
  ID_ENTIDADE           NUMBER(10),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);
