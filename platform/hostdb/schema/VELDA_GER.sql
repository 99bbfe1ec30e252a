-- VELDA_GER: the general registers shared by the modules.

-- Commitments (or, with the unified chart of accounts, accounting accounts) a receivable title is booked to.
CREATE TABLE VELDA_GER.EMPENHO (
  CODIGO_EMPENHO  NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  CONSTRAINT PK_EMPENHO PRIMARY KEY (CODIGO_EMPENHO)
);
