-- VELDA: the system's own schema (session rows, configuration, audit, preferences, selections).

CREATE TABLE VELDA.VELDA_SESSION (
  NAME     VARCHAR2(100) NOT NULL,
  C_VALUE  VARCHAR2(4000),
  N_VALUE  NUMBER(10)
);

-- One row of installation switches.
CREATE TABLE VELDA.CONFIG_VELDA (
  ATIVA_LOG_AUDITORIA            NUMBER(1),
  CODIGO_PAIS_EMPRESA            NUMBER(5),
  MOEDA_NACIONAL                 NUMBER(5),
  MOEDA_ESTRANGEIRA1             NUMBER(5),
  MOEDA_INTERNACIONAL1           NUMBER(5),
  MOEDA_INTERNACIONAL2           NUMBER(5),
  IMPRIME_NOTA_SAIDA             VARCHAR2(200),
  IMPRIME_DUPLICATA              VARCHAR2(200),
  IMPRIME_CERTIFICADO_INSPECAO   VARCHAR2(200),
  IMPRIME_GUIA_TRANSITO          VARCHAR2(200),
  IMPRIME_NOTA_ENTRADA           VARCHAR2(200),
  IMPRIME_CTRC                   VARCHAR2(200),
  SQL_IMPRESSAO_DUPLICATA        VARCHAR2(4000),
  PORTA_IMPRESSORA               VARCHAR2(100),
  CALCULO_FATURAMENTO            VARCHAR2(10),
  VISUALIZA_NUMERO_COMPLEMENTO   NUMBER(1),
  CALCULO_MORA                   VARCHAR2(10),
  CALCULO_MULTA                  VARCHAR2(10),
  APROVACAO_PAGAMENTO            NUMBER(1),
  CRITERIO_APROVACAO_PARCELAS    VARCHAR2(10),
  CONTROLA_FORMULARIO            NUMBER(1),
  FATURAMENTO_MANUAL             NUMBER(1),
  FORMA_FATURAMENTO              VARCHAR2(10),
  GERAR_TITULO_FRETE_CTRC        NUMBER(1),
  IMPRESSAO_VENCIMENTO_FAT       VARCHAR2(1),
  IMPOSTO_ENTRADA_AUTOMATICO     NUMBER(1),
  INICIO_IMPOSTO_ENTRADA_AUTO    DATE,
  INICIO_BAIXA_OC_FECHAMENTO     DATE,
  INICIO_NOVA_DEV_FINANCEIRA     DATE,
  ATIVA_NOTA_ENTRADA_UNIFICADA   NUMBER(1),
  PLANO_CONTAS_UNIFICADO         NUMBER(1),
  UTILIZA_ACADEMICO              NUMBER(1),
  UTILIZA_REPLICACAO_DADOS       NUMBER(1),
  UTILIZA_TABELA_PRECO           NUMBER(1),
  VALIDA_SITUACAO_NE_FECHAMENTO  NUMBER(1),
  CODIGO_FUNCAO_MOTORISTA        NUMBER(10),
  CODIGO_TIPO_TRIBUTACAO         NUMBER(10),
  METODO_PIS_COFINS              VARCHAR2(10),
  ALIQUOTA_PIS                   NUMBER(7,4),
  ALIQUOTA_COFINS                NUMBER(7,4),
  MASCARA_CNPJ                   VARCHAR2(30),
  MASCARA_CPF                    VARCHAR2(30),
  TABELA_PAUTA                   NUMBER(1),
  CONFERIR_PESAGEM               NUMBER(1),
  DISTRIBUICAO_ZIZEVIDI          NUMBER(1),
  V_CONTROLA_NUMERACAO_PEDIDO    NUMBER(1),
  -- Order detail: several price tables per order (item columns) and the items a note holds.
  MULTI_TABELA_APP_PEDIDO        NUMBER(1),
  TOTAL_ITENS_NOTA               NUMBER(5),
  -- Order entry switches.
  CONTROLA_NUMERACAO_PEDIDO      NUMBER(1),
  GERAR_ROMANEIO_PEDIDO          NUMBER(1),
  UTILIZA_PEDIDO_PLATAFORMA      VARCHAR2(1),
  -- Most items an order may have.
  LIMITE_ITENS_PEDIDO            NUMBER(5),
  -- "T": an item's table unit value for commission comes from the table's own value function.
  VALOR_UNITARIO_TABELA_PRECO    VARCHAR2(1),
  -- The cash payment condition, priced by cash and by condition tables.
  CONDICAO_PAGAMENTO_VISTA       NUMBER(10),
  -- Switches of the invoicing screen.
  UTILIZA_LIBERACAO_ROMANEIO     NUMBER(1),
  UTILIZA_PEDIDO_BALCAO          NUMBER(1),
  -- NF-e TXT import files: whether the items write their IPI records.
  RECUPERA_IPI                   NUMBER(1) DEFAULT 0,
  -- Freight-bill export switch of the invoiced-notes list.
  EXPORTACAO_FRETE               NUMBER(1),
  -- Not 0: the typed notes' items never show their export page.
  UTILIZA_EXPORTACAO             NUMBER(1),
  -- Which stock function the order item's commercial stock box reads (1 or 2).
  VERSAO_ESTOQUE_COMERCIAL       NUMBER(1),
  -- 1: the freight titles of incoming CT-e follow the carriers' instalment plans.
  UTILIZA_FECHAMENTO_FIN_FRETE   NUMBER(1),
  -- Payables list: 1 shows "&Recibo"; the receipt layout ("LAYOUT_B" .. "LAYOUT_F", else the plain one).
  RECIBO_TITULO_PAGAR            NUMBER(1),
  IMPRIME_RECIBO_PAGAR           VARCHAR2(20),
  -- From this date on the cost of an incoming invoice's title is apportioned from the invoice.
  DATA_SISTEMA_CUSTO_NE          DATE,
  -- 1: the title an incoming note proposes is written before its editor opens.
  INSERE_TITULO_AUTOMATICO_NF    NUMBER(1),
  -- 1: an incoming note without items gets those of its delivered purchase orders.
  GERAR_ITEM_ENTRADA             NUMBER(1),
  -- The incoming note's document edit and its accounting tab (cost object of the note).
  DOCUMENTO_NOTA_ENTRADA         NUMBER(1),
  UTILIZA_OBJETO_CUSTO_ENTRADA   NUMBER(1),
  -- Receivables' bank settlement: 1 the movement's own key is its document (once per account and
  -- species); 1 a current account must be of the local company or of one it is a branch of.
  GERA_DOC_SEQUENCIAL_BANCARIO   NUMBER(1),
  UTILIZA_EMPRESA_LOCAL          NUMBER(1),
  -- 1: the receivables' cheques are captured by a cheque reader.
  UTILIZA_LEITOR_CHEQUE          NUMBER(1),
  MOEDA_ESTRANGEIRA2             NUMBER(5),
  -- 1: what was liquidated abroad is counted in the title's foreign payment currencies.
  CONTA_MOEDA_INTERNACIONAL      NUMBER(1),
  -- The cooperative's code (above 0: the slips print the title's note line).
  CODIGO_COOPERATIVA             NUMBER(5),
  -- 1: the favoured party's CPF/CNPJ of a payment modality is checked.
  VALIDAR_CNPJ_CPF               NUMBER(1),
  -- 2: physical-reception divergences are not settled on the incoming note.
  VERSAO_CONTROLE_ESTOQUE        NUMBER(2),
  -- Receivable titles: the issuer typed on "Diversos" titles, the title's bank account, gain and loss.
  UTILIZA_EMITENTE_TITULO        NUMBER(1),
  CONTA_CORRENTE_TITULO_RECEBER  NUMBER(1),
  FILTRA_AGENTE_TITULO_RECEBER   NUMBER(1),
  CONTROLA_LUCRO_PERDA           NUMBER(1),
  -- From these days on, sales and purchase commission closings may be settled by incoming notes.
  INICIO_FECHAMENTO_COMISSAO     DATE,
  INI_FECHAMENTO_COMISSAO_COMPRA DATE,
  -- 1: purchases by grid; an altered incoming item keeps its material.
  COMPRA_GRADE                   NUMBER(1),
  -- 1: the incoming item's material lookup lists the note supplier's own codes.
  UTILIZA_MATERIAL_FORNECEDOR    NUMBER(1)
);

-- The installation's row; the demo data fills it.
INSERT INTO VELDA.CONFIG_VELDA (ATIVA_LOG_AUDITORIA) VALUES (NULL);

-- Selection lists of the session (numbers, dates or texts under a key): each session sees only its own
-- rows, so two clerks filling the same key never read each other's list, and a screen may commit its
-- selection without handing it to anyone else. Its lists are short: no index.
CREATE GLOBAL TEMPORARY TABLE VELDA.CLAUSULA_IN (
  CHAVE     NUMBER(5) NOT NULL,
  NUMERO    NUMBER(20,6),
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- User-defined document models (kept by the host's set-up screens, read here): a model lies in a folder
-- of a document group, and the group's members see it. Its queries feed the stored report template or
-- the placeholders of the stored word-processor document; its parameters are filled on the model screen.
CREATE TABLE VELDA.GRUPO_DOCUMENTO (
  ID_GRUPO_DOCUMENTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  CONSTRAINT PK_GRUPO_DOCUMENTO PRIMARY KEY (ID_GRUPO_DOCUMENTO)
);
CREATE TABLE VELDA.GRUPO_DOCUMENTO_PASTA (
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10) NOT NULL,
  ID_GRUPO_DOCUMENTO        NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  CONSTRAINT PK_GRUPO_DOCUMENTO_PASTA PRIMARY KEY (ID_GRUPO_DOCUMENTO_PASTA)
);
CREATE TABLE VELDA.GRUPO_DOCUMENTO_USUARIO (
  ID_GRUPO_DOCUMENTO  NUMBER(10) NOT NULL,
  USUARIO             VARCHAR2(30) NOT NULL
);
CREATE INDEX VELDA.IX_GRUPO_DOCUMENTO_USUARIO ON VELDA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO);
CREATE TABLE VELDA.MODELO_DOCUMENTO (
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  NOME_ARQUIVO              VARCHAR2(200),
  MODELO                    BLOB,
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10),
  CONSTRAINT PK_MODELO_DOCUMENTO PRIMARY KEY (ID_MODELO_DOCUMENTO)
);
CREATE TABLE VELDA.MODELO_DOCUMENTO_QUERY (
  ID_MODELO_DOCUMENTO_QUERY  NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO        NUMBER(10) NOT NULL,
  NOME                       VARCHAR2(30),
  COMANDO_SQL                CLOB,
  ID_QUERY_MASTER            NUMBER(10),
  PESQUISA                   NUMBER(1),
  CONSTRAINT PK_MODELO_DOCUMENTO_QUERY PRIMARY KEY (ID_MODELO_DOCUMENTO_QUERY)
);
CREATE INDEX VELDA.IX_MODELO_DOCUMENTO_QUERY ON VELDA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO);
CREATE TABLE VELDA.MODELO_DOCUMENTO_PARAMETRO (
  ID_MODELO_DOCUMENTO_PARAMETRO  NUMBER(10),
  ID_MODELO_DOCUMENTO            NUMBER(10) NOT NULL,
  NOME                           VARCHAR2(30),
  LABEL                          VARCHAR2(60),
  TIPO                           VARCHAR2(30),
  VALOR_DEFAULT                  VARCHAR2(200),
  TAMANHO                        NUMBER(5),
  ORDEM                          NUMBER(5),
  PESQUISA_DESCRICAO             NUMBER(1),
  PARAMETRO_INTERNO              NUMBER(1),
  ID_MODELO_DOCUMENTO_QUERY      NUMBER(10)
);
CREATE INDEX VELDA.IX_MODELO_DOCUMENTO_PARAMETRO ON VELDA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO);

CREATE TABLE VELDA.LOG_VELDA (
  USUARIO     VARCHAR2(30),
  DATA        DATE,
  FORM        VARCHAR2(100),
  ACTION      VARCHAR2(30),
  OBSERVACAO  VARCHAR2(4000),
  -- The audit row's field columns.
  CAMPO       VARCHAR2(60),
  VALOR_ANTERIOR  VARCHAR2(4000),
  VALOR_ATUAL  VARCHAR2(4000)
);

CREATE SEQUENCE VELDA.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO  NUMBER(10) NOT NULL,
  USERNAME                VARCHAR2(30) NOT NULL,
  FORM                    VARCHAR2(100) NOT NULL,
  PREFERENCIA             BLOB,
  CONSTRAINT PK_PREFERENCIA_USUARIO PRIMARY KEY (ID_PREFERENCIA_USUARIO)
);

-- Installation name and other installation-wide parameters.
CREATE TABLE VELDA.PARAMETERS (
  NAME   VARCHAR2(100),
  VALUE  VARCHAR2(4000)
);

CREATE SEQUENCE VELDA.SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA.SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA.PROCESSO_NOTIFICACAO (
  ID_PROCESSO_NOTIFICACAO  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  TIPO                     VARCHAR2(30),
  REMETENTE_DEFAULT        VARCHAR2(200),
  CONSTRAINT PK_PROCESSO_NOTIFICACAO PRIMARY KEY (ID_PROCESSO_NOTIFICACAO)
);

-- Notifications for the outside e-mail sender.
CREATE TABLE VELDA.NOTIFICACAO (
  ID_NOTIFICACAO           NUMBER(10) NOT NULL,
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  DATA_CRIACAO             DATE,
  USUARIO_CRIACAO          VARCHAR2(30),
  TIPO                     VARCHAR2(1),
  REMETENTE                VARCHAR2(200),
  DESTINATARIO             VARCHAR2(4000),
  ASSUNTO                  VARCHAR2(400),
  MENSAGEM                 CLOB,
  ENVIADO                  NUMBER(1) DEFAULT 0,
  DATA_ENVIO               DATE,
  TABELA                   VARCHAR2(100),
  CHAVE                    VARCHAR2(100),
  CODIGO_EMPRESA           NUMBER(5),
  CONSTRAINT PK_NOTIFICACAO PRIMARY KEY (ID_NOTIFICACAO)
);

CREATE TABLE VELDA.NOTIFICACAO_ANEXO (
  ID_NOTIFICACAO_ANEXO  NUMBER(10) NOT NULL,
  ID_NOTIFICACAO        NUMBER(10) NOT NULL,
  ANEXO                 BLOB,
  NOME_ARQUIVO          VARCHAR2(400),
  CONSTRAINT PK_NOTIFICACAO_ANEXO PRIMARY KEY (ID_NOTIFICACAO_ANEXO),
  CONSTRAINT FK_NOTIFICACAO_ANEXO FOREIGN KEY (ID_NOTIFICACAO) REFERENCES VELDA.NOTIFICACAO (ID_NOTIFICACAO)
);

-- Ready texts of the notification processes.
CREATE TABLE VELDA.AUTO_TEXTO (
  ID_AUTO_TEXTO            NUMBER(10) NOT NULL,
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  ASSUNTO                  VARCHAR2(400),
  MENSAGEM                 VARCHAR2(4000),
  CONSTRAINT PK_AUTO_TEXTO PRIMARY KEY (ID_AUTO_TEXTO)
);

-- The companies each database user may work with; the view answers for the connected user.
CREATE TABLE VELDA.USUARIO_EMPRESA (
  USERNAME        VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL
);
CREATE VIEW VELDA.EMPRESAS_PERMITIDAS AS
  SELECT CODIGO_EMPRESA FROM VELDA.USUARIO_EMPRESA WHERE USERNAME = USER;

-- Replies of the taxpayer-registry lookup, kept one day per CNPJ and state for every workstation.
CREATE TABLE VELDA.CACHE_CADASTRO (
  CNPJ  VARCHAR2(20),
  UF    VARCHAR2(2),
  XML   VARCHAR2(4000),
  DATA  DATE DEFAULT SYSDATE
);

-- e-Doc printing preference of each user (entity).
CREATE SEQUENCE VELDA.SQ_USUARIO_PREFERENCIAS START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA.USUARIO_PREFERENCIAS (
  ID_USUARIO_PREFERENCIAS  NUMBER(10) NOT NULL,
  UTILIZA_IMPRESSAO_EDOC   NUMBER(1),
  IMPRESSORA               VARCHAR2(200),
  ID_ENTIDADE              NUMBER(10),
  CONSTRAINT PK_USUARIO_PREFERENCIAS PRIMARY KEY (ID_USUARIO_PREFERENCIAS)
);

-- Plant units of the companies; DBLINK names the database link of a unit kept in another database.
CREATE TABLE VELDA.UNIDADE (
  ID_UNIDADE      NUMBER(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5),
  DESCRICAO       VARCHAR2(60),
  DBLINK          VARCHAR2(60),
  CONSTRAINT PK_UNIDADE PRIMARY KEY (ID_UNIDADE)
);
