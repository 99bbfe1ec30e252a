-- VELDA_PDV: the point of sale's schema.

-- When each technical note of the fiscal layout comes into force, per company, document model,
-- version and environment letter (read by VELDA_PDV.DATAVIGENCIANOTATECNICA).
CREATE TABLE VELDA_PDV.VIGENCIA_NOTA_TECNICA (
  CODIGO_NOTA     VARCHAR2(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  MODELO          VARCHAR2(2) NOT NULL,
  VERSAO          NUMBER(5,2) NOT NULL,
  AMBIENTE        VARCHAR2(1) NOT NULL,
  DATA_VIGENCIA   DATE
);
