-- VELDA_PCP: production planning (per-company switches).

CREATE TABLE VELDA_PCP.PARAMETROS (
  CODIGO_EMPRESA              NUMBER(5) NOT NULL,
  UTILIZA_PRODUCAO_ENCOMENDA  NUMBER(1) DEFAULT 0,
  -- 1: an inventory's stock base date, not its count end, bounds the notes it covers.
  UTILIZA_DATA_BASE_INVENTARIO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PARAMETROS_PCP PRIMARY KEY (CODIGO_EMPRESA)
);

-- Transfer orders of slaughter; TRANSF_ROMANEIO is the loading list they closed automatically.
CREATE TABLE VELDA_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA  NUMBER(10) NOT NULL,
  TRANSF_ROMANEIO         NUMBER(10),
  -- The order a transfer order generated.
  TRANSF_SEQUENCIAL_PEDIDO  NUMBER(10),
  CONSTRAINT PK_ORDEM_TRANSFERENCIA PRIMARY KEY (ID_ORDEM_TRANSFERENCIA)
);

-- Entry lots of weighed boxes, with the shipping pallet they were loaded on.
CREATE TABLE VELDA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(10) NOT NULL,
  ID_PALLET_EXPEDICAO  NUMBER(10),
  -- The order box (VELDA_VEN.ITEM_PEDIDO_LOTE) an entry lot was shipped in.
  ID_ITEM_PEDIDO_LOTE  NUMBER(10),
  NUMERO_CAIXA         VARCHAR2(20),
  ID_ITEM_TABELA_PCP   NUMBER(10),
  CODIGO_SIF           VARCHAR2(10),
  -- The batch (one box) as produced and stored: its product, quantity, dates, the storage pallet it stands on
  -- and its own address when it stands on none (VELDA_MAT.ENDERECO_ALMOXARIFADO).
  SEQUENCIAL_PRODUTO   NUMBER(10),
  QUANTIDADE           NUMBER(15,3),
  DATA_PRODUCAO        DATE,
  DATA_ETIQUETA        DATE,
  DATA_IMPRESSA        DATE,
  DATA_VALIDADE        DATE,
  EXPEDIDO             NUMBER(1) DEFAULT 0,
  CANCELADO            NUMBER(1) DEFAULT 0,
  ID_PALLET            NUMBER(10),
  ID_ENDERECO_ALMOXARIFADO  NUMBER(10),
  -- Where a box is kept: the company and warehouse of the order item dialog's stock and average weight.
  CODIGO_EMPRESA       NUMBER(5),
  CODIGO_ALMOXARIFADO  NUMBER(10),
  TARA_TOTAL           NUMBER(15,3),
  -- The weighed weight of the box.
  PESO                 NUMBER(15,3),
  -- The production line that packed the box, and the certificate or guide it was shipped under
  -- (TIPO_DOCUMENTO "C" certificate, "G" guide).
  ID_LINHA_PRODUCAO    NUMBER(10),
  TIPO_DOCUMENTO       VARCHAR2(1),
  NUMERO_DOCUMENTO     NUMBER(10),
  -- Traceability: the slaughter date, the production table and the reception item a lot came from.
  DATA_ABATE              DATE,
  ID_TABELA_PCP           NUMBER(10),
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10),
  CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);
-- Production lines of the plants: the company they belong to and the factory code the last three
-- characters of a box number carry.
CREATE TABLE VELDA_PCP.LINHA_PRODUCAO (
  ID_LINHA_PRODUCAO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA     NUMBER(5),
  DESCRICAO          VARCHAR2(60),
  CODIGO_FABRICA     VARCHAR2(3),
  CONSTRAINT PK_LINHA_PRODUCAO PRIMARY KEY (ID_LINHA_PRODUCAO)
);
-- Label numbering of a plant: the plant code a box number ends with.
CREATE TABLE VELDA_PCP.PARAMETRO_NUMERO_ETIQUETA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  CODIGO_PLANTA   VARCHAR2(3)
);
-- Storage pallets of the chambers; those in SITUACAO "C" or "I" may be reserved.
CREATE TABLE VELDA_PCP.PALLET (
  ID_PALLET                 NUMBER(10) NOT NULL,
  SITUACAO                  VARCHAR2(1),
  ID_ENDERECO_ALMOXARIFADO  NUMBER(10),
  CONSTRAINT PK_PALLET PRIMARY KEY (ID_PALLET)
);
-- Production tables (a day's production or a reclassification, OPERACAO 'C') and their production orders.
CREATE TABLE VELDA_PCP.TABELA_PCP (
  ID_TABELA_PCP   NUMBER(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5),
  DATA_CRIACAO    DATE,
  OPERACAO        VARCHAR2(1),
  ID_FAMILIA       NUMBER(10),
  CONSTRAINT PK_TABELA_PCP PRIMARY KEY (ID_TABELA_PCP)
);
CREATE TABLE VELDA_PCP.ORDEM_PRODUCAO (
  ID_ORDEM_PRODUCAO   NUMBER(10) NOT NULL,
  ID_TABELA_PCP       NUMBER(10),
  SEQUENCIAL_PRODUTO  NUMBER(10),
  DATA_ABATE         DATE,
  SIF                VARCHAR2(20),
  CONSTRAINT PK_ORDEM_PRODUCAO PRIMARY KEY (ID_ORDEM_PRODUCAO)
);
CREATE INDEX VELDA_PCP.IX_ORDEM_PRODUCAO_TABELA ON VELDA_PCP.ORDEM_PRODUCAO (ID_TABELA_PCP);
CREATE TABLE VELDA_PCP.ITEM_TABELA_PCP (
  ID_ITEM_TABELA_PCP  NUMBER(10) NOT NULL,
  SIF                 VARCHAR2(10),
  -- The production table the item belongs to and the product it yields.
  ID_TABELA_PCP       NUMBER(10),
  SEQUENCIAL_PRODUTO  NUMBER(10),
  CONSTRAINT PK_ITEM_TABELA_PCP PRIMARY KEY (ID_ITEM_TABELA_PCP)
);
CREATE INDEX VELDA_PCP.IX_ITEM_TABELA_PCP_TABELA ON VELDA_PCP.ITEM_TABELA_PCP (ID_TABELA_PCP);

-- The slaughter inspection (SIGSIF) apuração of a slaughter date and its batches.
CREATE TABLE VELDA_PCP.SIGSIF_APURACAO_ABATE (
  ID_SIGSIF_APURACAO_ABATE  NUMBER(10) NOT NULL,
  DATA_ABATE                DATE,
  FECHAMENTO_DATA           DATE,
  SITUACAO                  VARCHAR2(1),
  CONSTRAINT PK_SIGSIF_APURACAO_ABATE PRIMARY KEY (ID_SIGSIF_APURACAO_ABATE)
);
CREATE TABLE VELDA_PCP.SIGSIF_APURACAO_ABATE_LOTE (
  ID_SIGSIF_APURACAO_ABATE  NUMBER(10) NOT NULL,
  ID_LOTE_ABATE             NUMBER(10) NOT NULL
);

-- The contract an outgoing note was sold under (read by VELDA_PCP.NUMERO_CONTRATO).
CREATE TABLE VELDA_PCP.CONTRATO_NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  NUMERO_CONTRATO        VARCHAR2(30),
  CONSTRAINT PK_CONTRATO_NOTA_SAIDA PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);

-- Scale and cheque-reader parameters of a company's workstation (ESTACAO: the computer's name in
-- capitals). TIPO_LEITOR "S" serial reader, "L" a reader typing into the field.
CREATE TABLE VELDA_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA          NUMBER(5) NOT NULL,
  ESTACAO                 VARCHAR2(60) NOT NULL,
  TIPO_LEITOR             VARCHAR2(1),
  PORTA_LEITOR            VARCHAR2(100),
  BITS_SEGUNDOS_LEITOR    NUMBER(10),
  BITS_DADOS_LEITOR       NUMBER(2),
  BITS_PARADA_LEITOR      NUMBER(3,1),
  PARIDADE_LEITOR         VARCHAR2(10),
  CONTROLE_FLUXO_LEITOR   VARCHAR2(10),
  CONSTRAINT PK_PARAMETRO_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);

-- Stock inventories (SITUACAO 2 finished) of a warehouse and the products they counted.
CREATE TABLE VELDA_PCP.INVENTARIO (
  ID_INVENTARIO        NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO  NUMBER(10),
  SITUACAO             NUMBER(2),
  DATA_BASE_ESTOQUE    DATE,
  DATA_FIM_CONTAGEM    DATE,
  CONSTRAINT PK_INVENTARIO PRIMARY KEY (ID_INVENTARIO)
);
CREATE TABLE VELDA_PCP.INVENTARIO_PRODUTO (
  ID_INVENTARIO       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL
);

-- Product families of the production tables (the quarter's name in the traceability data).
CREATE TABLE VELDA_PCP.FAMILIA (
  ID_FAMILIA  NUMBER(10) NOT NULL,
  DESCRICAO   VARCHAR2(60),
  CONSTRAINT PK_FAMILIA PRIMARY KEY (ID_FAMILIA)
);
-- Carcass quarters: the quarter's lot, its slaughter record and its side (BANDA 1 or 2).
CREATE TABLE VELDA_PCP.QUARTEIO (
  ID_QUARTEIO        NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA    NUMBER(10),
  ID_REGISTRO_ABATE  NUMBER(10),
  BANDA              NUMBER(1),
  CONSTRAINT PK_QUARTEIO PRIMARY KEY (ID_QUARTEIO)
);
