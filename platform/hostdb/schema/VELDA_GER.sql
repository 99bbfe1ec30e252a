-- VELDA_GER: the general registers shared by the modules.

-- Commitments (or, with the unified chart of accounts, accounting accounts) a receivable title is booked to.
CREATE TABLE VELDA_GER.EMPENHO (
  CODIGO_EMPENHO  NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  ATIVO                     NUMBER(1) DEFAULT 1,
  TIPO_EMPENHO_FINANCEIRO   NUMBER(1) DEFAULT 1,
  SEQUENCIAL_GRUPO_EMPENHO  NUMBER(10),
  CONSTRAINT PK_EMPENHO PRIMARY KEY (CODIGO_EMPENHO)
);

-- Cost objects (the location of a fixed asset a typed note transfers).
CREATE TABLE VELDA_GER.OBJETO_CUSTO (
  CODIGO_OBJETO_CUSTO  NUMBER(10) NOT NULL,
  DESCRICAO            VARCHAR2(100),
  ATIVO                NUMBER(1) DEFAULT 1,
  CODIGO_EMPRESA       NUMBER(5),
  CONSTRAINT PK_OBJETO_CUSTO PRIMARY KEY (CODIGO_OBJETO_CUSTO)
);

-- Groups of commitments; TIPO 'R' receipt, 'I' both, 'D' expense.
CREATE TABLE VELDA_GER.GRUPO_EMPENHO (
  SEQUENCIAL_GRUPO_EMPENHO  NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  CONSTRAINT PK_GRUPO_EMPENHO PRIMARY KEY (SEQUENCIAL_GRUPO_EMPENHO)
);
