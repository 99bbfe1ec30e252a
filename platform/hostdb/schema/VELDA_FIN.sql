-- VELDA_FIN: finance (cities and postal codes, banks, receivables).

CREATE SEQUENCE VELDA_FIN.SQ_CIDADE START WITH 1 INCREMENT BY 1 NOCACHE;
-- ID_CIDADE comes from SQ_CIDADE and CODIGO holds the same value.
-- Kinds of customer (line of business).
CREATE TABLE VELDA_FIN.TIPO_CLIENTE (
  SEQUENCIAL_TIPO_CLIENTE  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(60),
  ID_INTEGRACAO_RAVEX      VARCHAR2(40),
  CONSTRAINT PK_TIPO_CLIENTE PRIMARY KEY (SEQUENCIAL_TIPO_CLIENTE)
);
CREATE TABLE VELDA_FIN.CIDADE (
  ID_CIDADE              NUMBER(10) NOT NULL,
  CODIGO                 NUMBER(10),
  DESCRICAO              VARCHAR2(100),
  UF                     VARCHAR2(2),
  CODIGO_MUNICIPIO_IBGE  NUMBER(10),
  LATITUDE               VARCHAR2(30),
  LONGITUDE              VARCHAR2(30),
  CONSTRAINT PK_CIDADE PRIMARY KEY (ID_CIDADE)
);

-- CEP is kept with its hyphen ("79000-000"); CODIGO_CIDADE is the city's ID_CIDADE.
CREATE TABLE VELDA_FIN.CEP (
  CEP            VARCHAR2(10) NOT NULL,
  LOGRADOURO     VARCHAR2(100),
  BAIRRO         VARCHAR2(60),
  CODIGO_CIDADE  NUMBER(10),
  CONSTRAINT PK_CEP PRIMARY KEY (CEP)
);

CREATE TABLE VELDA_FIN.CONTA_CORRENTE (
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  CODIGO_BANCO               NUMBER(5),
  AGENCIA                    VARCHAR2(10),
  NUMERO_CONTA               VARCHAR2(20),
  DIGITO                     VARCHAR2(2),
  CODIGO_EMPRESA             NUMBER(5),
  -- Bank slips: an account's agency, its own slip counter (numbering "C") and its range of slip numbers,
  -- with the warning shown when QUANTIDADE_RESTA_MSG numbers are left.
  SEQUENCIAL_AGENCIA         NUMBER(10),
  NOME                       VARCHAR2(60),
  NUMERO_BOLETO              NUMBER(15),
  NOSSO_NUMERO_INI           NUMBER(15),
  NOSSO_NUMERO_FIM           NUMBER(15),
  FLAG_MENSAGEM              NUMBER(1) DEFAULT 0,
  QUANTIDADE_RESTA_MSG       NUMBER(10),
  CODIGO_CEDENTE             VARCHAR2(20),
  DIGITO_CEDENTE             VARCHAR2(2),
  IMPRIME_ENDERECO_CEDENTE   NUMBER(1) DEFAULT 0,
  USO_BANCO_COBRANCA         VARCHAR2(20),
  IMPRIME_DIGITO_VERIFICADOR  NUMBER(1) DEFAULT 0,
  ACEITE_COBRANCA            VARCHAR2(1),
  CODIGO_EMPRESA_BANCO       VARCHAR2(20),
  IDENTIFICACAO_EMPRESA_COBRANCA  VARCHAR2(30),
  UTILIZA_COBREBEMX          NUMBER(1) DEFAULT 0,
  IMPRIME_SACADOR_AVALISTA   NUMBER(1) DEFAULT 0,
  SACADOR_AVALISTA           VARCHAR2(100),
  ID_TIPO_CONTA              VARCHAR2(5),
  CIP                        VARCHAR2(3),
  OBSERVACAO_BOLETO          VARCHAR2(2000),
  PREFIXO_BOLETO             VARCHAR2(10),
  -- The client's delivery sector, where its loading list names none.
  TIPO_REMESSA               VARCHAR2(2),
  -- ---- Slips of the e-Doc manager: the PlugBoleto slip service ----
  -- An account served by the PlugBoleto service (remittance "PG"), and whether its own slip observation
  -- replaces the bank's.
  ID_CONTA_PLUGBOLETO        VARCHAR2(60),
  UTILIZA_OBSERVACAO_BOLETO  NUMBER(1) DEFAULT 0,
  -- How the slip service prints the account's slips.
  TIPO_IMPRESSAO_PLUGBOLETO  NUMBER(2),
  -- "S" an account in use.
  ATIVA                      VARCHAR2(1) DEFAULT 'S',
  -- The account this one corresponds to (a correspondent bank's collection account).
  SEQ_CONTA_CORRESPONDENTE   NUMBER(10),
  -- Local slips: the nosso-número rule, who prints ("B" bank), agreements and Daycoval codes, the
  -- beneficiary and guarantor, the payer's receipt typed line and the observation's variable lines.
  NOSSO_NUMERO_REGRA_PADRAO      NUMBER(1) DEFAULT 0,
  BOLETO_RESPONSABILIDADE        VARCHAR2(1),
  CODIGO_CONVENIO_PAGAMENTO      VARCHAR2(20),
  LINHA_DIGITAVEL_RECIB_PAGADOR  NUMBER(1) DEFAULT 0,
  OPERACAO_DAYCOVAL              VARCHAR2(20),
  CODIGO_CEDENTE_DAYCOVAL        VARCHAR2(20),
  DIGITO_CEDENTE_DAYCOVAL        VARCHAR2(2),
  NOME_BENEFICIARIO              VARCHAR2(100),
  SACADOR_AVALISTA_CNPJ          VARCHAR2(20),
  GERAR_OBS_PADRAO_VARIAVEIS     NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CONTA_CORRENTE PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);
-- What a laser slip of the account prints: assignor code, address, bank use, check digit, acceptance,
-- guarantor, account kind, CIP, observation, and whether the CobreBemX component prints it.
CREATE TABLE VELDA_FIN.AGENCIA (
  SEQUENCIAL_AGENCIA  NUMBER(10) NOT NULL,
  CODIGO_BANCO        NUMBER(5),
  NUMERO_AGENCIA      VARCHAR2(10),
  DIGITO              VARCHAR2(2),
  NOME                VARCHAR2(60),
  POSTO_AGENCIA        VARCHAR2(10),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (SEQUENCIAL_AGENCIA)
);

CREATE TABLE VELDA_FIN.BANCO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  NOME                       VARCHAR2(100),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  -- The bank's pre-printed slip routine (an export name), its slip counter and whether slips are numbered
  -- by bank ("B", the default) or by account ("C").
  PROCEDURE_IMPRIME_BOLETO   VARCHAR2(100),
  NUMERO_BOLETO              NUMBER(15),
  TIPO_NUMERACAO_BOLETO      VARCHAR2(1),
  -- Laser slips: the document number printed ("P" order, "N" note, else the title's), the place of
  -- payment, the bank's own code of the company, the slip observation (with placeholders such as
  -- "<numero nota>") and the CobreBemX receipt template.
  NUMERO_DOCUMENTO_BOLETO    VARCHAR2(1),
  LOCAL_PAGAMENTO            VARCHAR2(200),
  CODIGO_EMPRESA_BANCO       VARCHAR2(20),
  DIGITO_EMPRESA_BANCO       VARCHAR2(2),
  OBSERVACAO_BOLETO          VARCHAR2(2000),
  HTML_BOLETO_COBREBEMX      CLOB,
  -- The bank register: web page, correspondent flag, the electronic-payment file settings (LEIAUTE_PAGFOR
  -- "CNAB 240" picks the Bradesco CNAB 240 tab of the modality form), the cheque layout and the rest of
  -- the bank's collection settings carried by the register's statements.
  HOME_PAGE                  VARCHAR2(100),
  BANCO_CORRESPONDENTE       NUMBER(1) DEFAULT 0,
  REMESSA_PAGAMENTO_ELETRONICO VARCHAR2(100),
  RETORNO_PAGAMENTO_ELETRONICO VARCHAR2(100),
  LEIAUTE_PAGFOR             VARCHAR2(20),
  CODIGO_ISPB                VARCHAR2(8),
  VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
  DENSIDADE_GRAVACAO_PAGFOR  VARCHAR2(5),
  NUMERO_INICIAL_REMESSA_PAGFOR NUMBER(5),
  QUANTIDADE_LINHAS          NUMBER(5),
  LARGURA                    NUMBER(5),
  DIGITO_IMPRESSORA_CHEQUE   VARCHAR2(5),
  QUANTIDADE_CHEQUES         NUMBER(5),
  LINHA_VALOR                NUMBER(5),
  COLUNA_VALOR               NUMBER(5),
  LINHA_EXTENSO1             NUMBER(5),
  COLUNA_EXTENSO1            NUMBER(5),
  LINHA_EXTENSO2             NUMBER(5),
  COLUNA_EXTENSO2            NUMBER(5),
  LINHA_NOMINAL              NUMBER(5),
  COLUNA_NOMINAL             NUMBER(5),
  LINHA_DATA                 NUMBER(5),
  COLUNA_DATA                NUMBER(5),
  LINHA_VENCIMENTO           NUMBER(5),
  COLUNA_VENCIMENTO          NUMBER(5),
  LINHA_ANO                  NUMBER(5),
  COLUNA_ANO                 NUMBER(5),
  DESCRICAO_VENCIMENTO       VARCHAR2(30),
  ANO_QUANTIDADE_CASAS       NUMBER(1),
  IMPRESSAO_OITAVOS          NUMBER(1),
  COLUNA_VALOR_CHEQUE2       NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE2    NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE2    NUMBER(5),
  COLUNA_NOMINAL_CHEQUE2     NUMBER(5),
  COLUNA_DATA_CHEQUE2        NUMBER(5),
  COLUNA_ANO_CHEQUE2         NUMBER(5),
  COLUNA_VALOR_CHEQUE3       NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE3    NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE3    NUMBER(5),
  COLUNA_NOMINAL_CHEQUE3     NUMBER(5),
  COLUNA_DATA_CHEQUE3        NUMBER(5),
  COLUNA_ANO_CHEQUE3         NUMBER(5),
  TAXA                       NUMBER(15,2),
  ENDERECO                   VARCHAR2(100),
  CIDADE                     VARCHAR2(60),
  CEP                        VARCHAR2(10),
  SEQUENCIAL_CONTA_GARANTIDA NUMBER(10),
  INCIDE_FLUXO               NUMBER(1),
  SEQUENCIAL_CONTA_COBRANCA  NUMBER(10),
  POS_ID_TITULO_CODIGO_BARRA NUMBER(5),
  TAM_ID_TITULO_CODIGO_BARRA NUMBER(5),
  REMESSA_COBRANCA_ELETRONICA VARCHAR2(100),
  RETORNO_COBRANCA_ELETRONICA VARCHAR2(100),
  PREFIXO_REMESSA            VARCHAR2(20),
  EXTENSAO_REMESSA           VARCHAR2(10),
  PREFIXO_RETORNO            VARCHAR2(20),
  EXTENSAO_RETORNO           VARCHAR2(10),
  PREFIXO_BOLETO             VARCHAR2(20),
  VERSAO_LEIAUTE_ARQUIVO     VARCHAR2(3),
  VERSAO_LEIAUTE_LOTE        VARCHAR2(3),
  DENSIDADE_GRAVACAO         VARCHAR2(5),
  CONSTRAINT PK_BANCO PRIMARY KEY (CODIGO_BANCO)
);

-- Barcode layouts of a bank (CODIGO_BARRA_PADRAO 1: the bank's default) and their fields: TIPO 0 cut from
-- the barcode, 1 from the typed line; NOME_CAMPO is the modality column that receives the piece.
CREATE SEQUENCE VELDA_FIN.SQ_TIPO_CODBAR START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.TIPO_CODBAR (
  ID_TIPO_CODBAR             NUMBER(10) NOT NULL,
  CODIGO_BANCO               NUMBER(5),
  DESCRICAO                  VARCHAR2(100),
  CODIGO_BARRA_PADRAO        NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_TIPO_CODBAR PRIMARY KEY (ID_TIPO_CODBAR)
);
CREATE INDEX VELDA_FIN.IX_TIPO_CODBAR_BANCO ON VELDA_FIN.TIPO_CODBAR (CODIGO_BANCO);
CREATE SEQUENCE VELDA_FIN.SQ_CONFIG_BOLETO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.CONFIG_BOLETO (
  SEQUENCIAL_CONFIG_BOLETO   NUMBER(10) NOT NULL,
  ID_TIPO_CODBAR             NUMBER(10),
  CODIGO_BANCO               NUMBER(5),
  TIPO                       NUMBER(1),
  ORDEM                      NUMBER(5),
  NOME_CAMPO                 VARCHAR2(30),
  DESCRICAO                  VARCHAR2(100),
  POSICAO                    NUMBER(5),
  TAMANHO                    NUMBER(5),
  CONSTRAINT PK_CONFIG_BOLETO PRIMARY KEY (SEQUENCIAL_CONFIG_BOLETO)
);
CREATE INDEX VELDA_FIN.IX_CONFIG_BOLETO_TIPO ON VELDA_FIN.CONFIG_BOLETO (ID_TIPO_CODBAR, TIPO);
CREATE VIEW VELDA_FIN.V_CONFIG_BOLETO AS
  SELECT C.CODIGO_BANCO, C.SEQUENCIAL_CONFIG_BOLETO, C.ID_TIPO_CODBAR, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO,
         C.POSICAO, C.TAMANHO, C.TIPO,
         CASE WHEN C.TIPO = 1 THEN 'Linha Digitável' ELSE 'Código Barra' END DESCRICAO_TIPO
    FROM VELDA_FIN.CONFIG_BOLETO C;

-- Statement texts of a bank and the bank histories they stand for in the statement conciliation
-- (FORMA_BUSCA_HIST_BANCARIO 0 exact text, 1 text starting with).
CREATE SEQUENCE VELDA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO (
  ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) NOT NULL,
  CODIGO_BANCO               NUMBER(5),
  HISTORICO_CORRESPONDENTE   VARCHAR2(100) NOT NULL,
  CODIGO_HISTORICO_BANCARIO  NUMBER(10),
  CODIGO_HISTORICO_BANCARIO_DEB NUMBER(10),
  ATUALIZA_EXTRATO           NUMBER(1) DEFAULT 1,
  FORMA_BUSCA_HIST_BANCARIO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_HISTOR_CONCILIACAO_EXTRATO PRIMARY KEY (ID_HISTOR_CONCILIACAO_EXTRATO)
);
CREATE INDEX VELDA_FIN.IX_HISTOR_CONCILIACAO_BANCO ON VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO (CODIGO_BANCO);

-- Financial products and the banks that offer them.
CREATE TABLE VELDA_FIN.PRODUTO_FINANCEIRO (
  ID_PRODUTO_FINANCEIRO      NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  CONSTRAINT PK_PRODUTO_FINANCEIRO PRIMARY KEY (ID_PRODUTO_FINANCEIRO)
);
CREATE SEQUENCE VELDA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.BANCO_PRODUTO_FINANCEIRO (
  ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) NOT NULL,
  ID_PRODUTO_FINANCEIRO      NUMBER(10),
  CODIGO_BANCO               NUMBER(5),
  CONSTRAINT PK_BANCO_PRODUTO_FINANCEIRO PRIMARY KEY (ID_BANCO_PRODUTO_FINANCEIRO)
);
CREATE INDEX VELDA_FIN.IX_BANCO_PRODUTO_FIN_BANCO ON VELDA_FIN.BANCO_PRODUTO_FINANCEIRO (CODIGO_BANCO);

-- The electronic-payment layouts' code lists per bank: formas de lançamento, DOC purposes, service-type
-- complements and TED purposes, read through their views by the modality form.
CREATE TABLE VELDA_FIN.MODALIDADE_PAGAMENTO_BANCO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  MODALIDADE_PAGAMENTO       VARCHAR2(5) NOT NULL,
  DESCRICAO_MODALIDADE       VARCHAR2(100),
  TIPO                       VARCHAR2(5),
  EVIAR_OBSERVACAO           NUMBER(1) DEFAULT 0
);
CREATE INDEX VELDA_FIN.IX_MODALIDADE_PAGAMENTO_BANCO ON VELDA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO);
CREATE VIEW VELDA_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
  SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
    FROM VELDA_FIN.MODALIDADE_PAGAMENTO_BANCO;
CREATE TABLE VELDA_FIN.FINALIDADE_DOC_PAGTO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  FINALIDADE_DOC             VARCHAR2(5) NOT NULL,
  DESCRICAO_FINALIDADE_DOC   VARCHAR2(100)
);
CREATE VIEW VELDA_FIN.V_FINALIDADE_DOC_PAGTO AS
  SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM VELDA_FIN.FINALIDADE_DOC_PAGTO;
CREATE TABLE VELDA_FIN.COMP_TIPO_SERVICO_PAGTO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  COMP_TIPO_SERVICO          VARCHAR2(5) NOT NULL,
  DESCRICAO_COMP_TIPO_SERVICO VARCHAR2(100)
);
CREATE VIEW VELDA_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
  SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM VELDA_FIN.COMP_TIPO_SERVICO_PAGTO;
CREATE TABLE VELDA_FIN.FINALIDADE_TED_PAGTO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  FINALIDADE_TED             VARCHAR2(5) NOT NULL,
  DESCRICAO_FINALIDADE_TED   VARCHAR2(100)
);
CREATE VIEW VELDA_FIN.V_FINALIDADE_TED_PAGTO AS
  SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM VELDA_FIN.FINALIDADE_TED_PAGTO;

CREATE TABLE VELDA_FIN.TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA             NUMBER(5),
  CODIGO_CLIENTE             NUMBER(10),
  NUMERO_TITULO              VARCHAR2(30),
  PARCELA                    NUMBER(5),
  DATA_EMISSAO               DATE,
  DATA_VENCIMENTO            DATE,
  VALOR                      NUMBER(15,2),
  ID_ESPECIE_COBRANCA        NUMBER(10),
  SEQ_CONTA_CORRESPONDENTE   NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  CODIGO_BANCO               NUMBER(5),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  DATA_BAIXA                 DATE,
  -- The bank's number of the title's slip and the slip situation ("G" generated, "I" printed); discount and
  -- daily interest printed on the slip.
  NUMERO_TITULO_BANCO        VARCHAR2(20),
  SITUACAO                   VARCHAR2(1),
  DESCONTO                   NUMBER(15,4),
  DATA_DESCONTO              DATE,
  MORA_DIARIA                NUMBER(15,4),
  MULTA                      NUMBER(7,4),
  CODIGO_EMPRESA_LOCAL       NUMBER(5),
  LINHA_DIGITAVEL            VARCHAR2(60),
  -- NF-e TXT import files and expedition files: the customer's expedition-file layout, delivery places,
  -- and what the billing records of a note read from its titles.
  DATA_VENCIMENTO_ORIGINAL   DATE,
  CODIGO_INDICE              NUMBER(5),
  CODIGO_REPRESENTANTE       NUMBER(10),
  PERCENTUAL_DESCONTO        NUMBER(7,4),
  -- Invoicing a loading list: title numbers after the notes, payable titles of zizevidi notes, the
  -- collection accounts of the species and the customers' order-export file.
  VALOR_ICMSST_ANTECIPADO    NUMBER(15,2),
  -- Invoiced notes: advance titles (a print keeps their numbers).
  TITULO_ADIANTAMENTO        NUMBER(1),
  -- The invoiced-note titles tab: a title's commitment (or unified account) and the value received.
  CODIGO_EMPENHO             NUMBER(10),
  VALOR_RECEBIDO             NUMBER(15,2),
  ORIGEM                     VARCHAR2(1),
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10),
  CODIGO_ESPECIE             VARCHAR2(10),
  MANUAL                     NUMBER(1),
  SITUACAO_APROVACAO         VARCHAR2(1),
  VALOR_FECHAMENTO_CAMBIO    NUMBER(15,4),
  -- A title's slip at the service, its print kind, and the authorisation of a title financed through
  -- Supplier Pay (which issues that slip itself).
  ID_INTEGRACAO_PLUGBOLETO   VARCHAR2(60),
  TIPO_IMPRESSAO_PLUGBOLETO  VARCHAR2(2),
  SUPPLIER_CODIGO_AUTORIZACAO  VARCHAR2(60),
  -- The typed line of the title's current locally generated slip.
  LINHA_DIGITAVEL_BOLETO     VARCHAR2(60),
  -- The remittance kind of the account the slip was registered with at the service.
  TIPO_REMESSA               VARCHAR2(2),
  -- Rebate granted on the title, taken off when it is settled.
  ABATIMENTO                 NUMBER(15,2),
  -- How and by whom the title was settled (kept by the database with its settlement rows).
  CODIGO_TIPO_BAIXA          NUMBER(5),
  USUARIO_BAIXA              VARCHAR2(30),
  -- What an installment copies of its title besides the above (collection, bordereau, reopening,
  -- commission, profit and loss, contract, issuer).
  SEQUENCIAL_COBRANCA        NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  SEQUENCIAL_TITULO_ANTERIOR NUMBER(10),
  SEQUENCIAL_BORDERO         NUMBER(10),
  JUSTIFICATIVA              VARCHAR2(512),
  COMISSAO                   NUMBER(15,2),
  TERMO_RESPONSABILIDADE     VARCHAR2(1),
  USUARIO_REABERTURA         VARCHAR2(30),
  DATA_REABERTURA            DATE,
  DATA_COMISSAO              DATE,
  DESPESAS                   NUMBER(15,2),
  NUMERO_COBRANCA            NUMBER(10),
  NUMERO_RECNO_DATAFLEX      NUMBER(10),
  CODIGO_REPRESENTANTE_BAIXA NUMBER(10),
  SEQUENCIAL_AD              NUMBER(10),
  BANCO_CORRESPONDENTE       NUMBER(5),
  OBSERVACAO                 VARCHAR2(1024),
  DATA_LUCRO_PERDA           DATE,
  CODIGO_INDICE_LUCRO_PERDA  NUMBER(5),
  VALOR_LUCRO_PERDA          NUMBER(15,2),
  ID_CONTRATO                NUMBER(10),
  CODIGO_CLIENTE_EMITENTE    NUMBER(10),
  CODIGO_OBJETO_CUSTO        NUMBER(10),
  -- The company whose titles a conversion's new title replaced.
  CODIGO_EMPRESA_ORIGEM      NUMBER(5),
  -- The title's trade bill: "G" generated, "I" printed.
  SITUACAO_DUPLICATA         VARCHAR2(1) DEFAULT 'G',
  -- Who created the title and when, its approval, the loading list it came from, the assignor, the
  -- integration from the legacy system, the return to the collection portfolio, the exchange rate of
  -- invoicing and of the exchange contract, the correspondent bank's number and the loss write-off.
  USUARIO_CRIACAO            VARCHAR2(30) DEFAULT USER,
  DATA_CRIACAO               DATE DEFAULT SYSDATE,
  USUARIO_APROVACAO          VARCHAR2(30),
  DATA_APROVACAO             DATE,
  SEQUENCIAL_ROMANEIO        NUMBER(10),
  CODIGO_CEDENTE             NUMBER(10),
  DATA_INTEGRACAO            DATE,
  RETORNADO_CARTEIRA_COBRANCA NUMBER(1),
  VALOR_CAMBIO_FATURAMENTO   NUMBER(15,6),
  DATA_FECHAMENTO_CAMBIO     DATE,
  NOSSO_NUMERO_BCOCORRESPONDENTE VARCHAR2(30),
  DATA_BAIXA_PERDA           DATE,
  CONSTRAINT PK_TITULO_RECEBER PRIMARY KEY (SEQUENCIAL_TITULO_RECEBER)
);

-- The approval report of a receivable title, one per title.
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_RECEBER_ANEXO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.TITULO_RECEBER_ANEXO (
  ID_TITULO_RECEBER_ANEXO    NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  NOME_RELATORIO             VARCHAR2(100),
  RELATORIO_APROVACAO        BLOB,
  CONSTRAINT PK_TITULO_RECEBER_ANEXO PRIMARY KEY (ID_TITULO_RECEBER_ANEXO)
);
CREATE INDEX VELDA_FIN.IX_TITULO_RECEBER_ANEXO ON VELDA_FIN.TITULO_RECEBER_ANEXO (SEQUENCIAL_TITULO_RECEBER);

CREATE TABLE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  -- Invoicing a loading list: title numbers after the notes, payable titles of zizevidi notes, the
  -- collection accounts of the species and the customers' order-export file.
  SEQUENCIAL_PEDIDO          NUMBER(10),
  ID_RELACIONAMENTO_TITULO_RECEB  NUMBER(10),
  SEQUENCIAL_VENDA_PDV       NUMBER(10)
);

CREATE TABLE VELDA_FIN.PARAMETROS (
  CODIGO_EMPRESA             NUMBER(5) NOT NULL,
  SEPARADOR_SUFIXO_PARCELA   VARCHAR2(1),
  -- ---- Goods returns: collection-instruction codes the return wizard proposes per company ----
  CODIGO_INSTRUCAO_PARCIAL   NUMBER(10),
  CODIGO_INSTRUCAO_INTEGRAL  NUMBER(10),
  CODIGO_BONIFICACAO         NUMBER(10),
  CLASSIFICACAO_SEM_ENVIO    NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_S_ENVIO  NUMBER(10),
  -- e-Doc: bank slips e-mailed with the note.
  ENVIAR_EMAIL_BOLETO        NUMBER(1),
  -- Slips of the company printed on plain paper (1) instead of pre-printed forms.
  IMPRIME_BOLETO_LASER       NUMBER(1) DEFAULT 0,
  IMPRIME_COMPROVANTE_ENTREGA  NUMBER(1) DEFAULT 0,
  CAMINHO_IMAGENS_COBREBEMX  VARCHAR2(200),
  -- The text template of the slip e-mail.
  ID_AUTO_TEXTO              NUMBER(10),
  -- Payables: the collection place of new titles, changes of approved titles (not 0 = allowed) and how
  -- far ahead a title with cost lines may fall due.
  CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(5),
  ALTERA_TITULO_PAGAR        NUMBER(1),
  DIAS_VENCIMENTO_FUTURO_PAGAR NUMBER(5),
  -- Receivables settlement: the accounting accounts of the two additions and two discounts, which
  -- charges go into each (1 = on), and whether the settlement line may change each account or amount.
  REC_ACRESCIMO1             NUMBER(10),
  REC_ACRESCIMO2             NUMBER(10),
  REC_DESCONTO1              NUMBER(10),
  REC_DESCONTO2              NUMBER(10),
  REC_ACRESCIMO1_MULTA       NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_MORA        NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MULTA       NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MORA        NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_DESCONTO_ATE NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_ABATIMENTO   NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_DESCONTO_ATE NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_ABATIMENTO   NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_PERMITE_CONTA NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_PERMITE_CONTA NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_PERMITE_CONTA  NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_PERMITE_CONTA  NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_PERMITE_VALOR NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_PERMITE_VALOR NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_PERMITE_VALOR  NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_PERMITE_VALOR  NUMBER(1) DEFAULT 0,
  SEQUENCIAL_ESPECIE_CHEQUE  NUMBER(10),
  -- The shortest term (issue to due date) a payable title of the collection place may have.
  DIAS_MINIMO_VENCIMENTO     NUMBER(5),
  -- The key the per-commitment parameters refer to.
  ID_PARAMETRO               NUMBER(10),
  -- 1: incoming notes may settle the participant's receivables (compensated titles).
  UTILIZA_COMPENSACAO_FINANCEIRA NUMBER(1),
  -- How many financial approvals a payable title goes through (empty counts as 1).
  QTDE_APROVACAO_FINANCEIRA  NUMBER(2),
  -- The same cases for billing species without electronic sending, and the company's instruction
  -- ceiling (the highest code the instruction lookup offers).
  INSTRUCAO_PARCIAL_DEPOSITO     NUMBER(10),
  INSTRUCAO_INTEGRAL_DEPOSITO    NUMBER(10),
  CLASSIFICACAO_COM_ENVIO        NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_C_ENVIO  NUMBER(10),
  CODIGO_INSTRUCAO_COBRANCA      NUMBER(10),
  -- The occurrence that compensates an advance title.
  OCORRENCIA_ADIANTAMENTO    NUMBER(10),
  -- Approval of an incoming note's payable titles and who may reopen the note after it.
  APROVA_TITULO_FECHAMENTO_NOTA  NUMBER(1) DEFAULT 0,
  PERMITE_APROVACAO_CRIADOR      NUMBER(1) DEFAULT 0,
  -- Receivable titles: cost object required, the company's billing species (0: the issue date is a
  -- movement date), its daily interest and whether manual titles need approval.
  OBRIGATORIO_OBJETO_CUSTO   NUMBER(1),
  CODIGO_ESPECIE_COBRANCA    NUMBER(10),
  JUROS_MORA                 NUMBER(7,4),
  OBRIG_APROV_RECEBER_MANUAIS NUMBER(1),
  CONSTRAINT PK_PARAMETROS_FIN PRIMARY KEY (CODIGO_EMPRESA)
);

-- A commitment's own shortest term for the payable titles distributed to it, under its company's
-- parameters.
CREATE TABLE VELDA_FIN.PARAMETROS_EMPENHO (
  ID_PARAMETRO            NUMBER(10) NOT NULL,
  CODIGO_EMPENHO          NUMBER(10) NOT NULL,
  DIAS_MINIMO_VENCIMENTO  NUMBER(5),
  CONSTRAINT PK_PARAMETROS_EMPENHO PRIMARY KEY (ID_PARAMETRO, CODIGO_EMPENHO)
);

-- Customers as finance sees them.
CREATE TABLE VELDA_FIN.CLIENTE (
  CODIGO_CLIENTE    NUMBER(10) NOT NULL,
  ID_ENTIDADE       NUMBER(10),
  RAZAO_SOCIAL      VARCHAR2(100),
  CONSUMIDOR_FINAL  NUMBER(1) DEFAULT 0,
  UF                VARCHAR2(2),
  NOME_FANTAZIA     VARCHAR2(100),
  CGC               VARCHAR2(20),
  CGC_MATRIZ        VARCHAR2(20),
  TIPO_PESSOA       VARCHAR2(1),
  CEP               VARCHAR2(10),
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10),
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10),
  SUFRAMA           VARCHAR2(20),
  DATA_VALIDADE_SUFRAMA  DATE,
  TABELA_CLIENTE    NUMBER(10),
  ENDERECO          VARCHAR2(100),
  NUMERO            VARCHAR2(10),
  BAIRRO            VARCHAR2(60),
  CIDADE            VARCHAR2(60),
  INSCRICAO         VARCHAR2(20),
  ENDERECO_COBRANCA  VARCHAR2(100),
  CEP_COBRANCA      VARCHAR2(10),
  NUMERO_COBRANCA   VARCHAR2(10),
  BAIRRO_COBRANCA   VARCHAR2(60),
  TELEFONE          VARCHAR2(20),
  -- A client's own daily interest, used instead of its charge species' when UTILIZA_MORA_DIARIA is 1.
  UTILIZA_MORA_DIARIA  NUMBER(1) DEFAULT 0,
  PERCENTUAL_MORA_DIARIA  NUMBER(7,4),
  ORGAO_PUBLICO     NUMBER(1),
  -- Order header: the client's order-limit kind, customer-order requirement and head-office credit switch,
  -- the default among a client's price tables and the principal condition of a client situation.
  TIPO_LIMITE_PEDIDO  VARCHAR2(1),
  EXIGE_INF_PEDIDO_COMPRA_XML  NUMBER(1),
  IGNORAR_LIMITE_CREDITO_MATRIZ  NUMBER(1),
  -- Credit of the order's client: blocked when over its credit, and analysed by an outside service (2).
  BLOQUEIO_LIMITE   NUMBER(1),
  FORMA_ANALISE_CREDITO  NUMBER(2),
  -- The client's own freight modality and whether it pays the freight of its orders.
  CODIGO_MODALIDADE_FRETE  NUMBER(2),
  COBRAR_FRETE_VENDA  NUMBER(1),
  -- State registration as typed (with its punctuation); the registry lookup compares its digits.
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  -- ---- Goods returns: what the return order entry reads of agents and clients ----
  LIMITE_CREDITO    NUMBER(15,2),
  LIMITE_PEDIDO     NUMBER(15,2),
  PERMITIR_DESCONTO_ESPECIAL  NUMBER(1) DEFAULT 0,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10),
  -- NF-e TXT import files and expedition files: the customer's expedition-file layout, delivery places,
  -- and what the billing records of a note read from its titles.
  ENVIAR_ARQUIVO_EXPEDICAO_EMAIL  NUMBER(1) DEFAULT 0,
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10),
  -- Invoicing a loading list: title numbers after the notes, payable titles of zizevidi notes, the
  -- collection accounts of the species and the customers' order-export file.
  ID_ARQUIVO_FATURAMENTO  NUMBER(10),
  -- The client's delivery sector, where its loading list names none.
  ID_SETOR_ENTREGA  NUMBER(10),
  -- Customers traced through SafeTrace, and the outside credit service of a customer analysed outside
  -- (Supplier Pay), which may take FS-DA notes before their authorisation.
  ATIVO_SAFE_TRACE  NUMBER(1) DEFAULT 0,
  ID_TIPO_ANALISE_CREDITO  NUMBER(10),
  -- The telephone the note forms print.
  FONE                       VARCHAR2(20),
  -- Contacts, billing address and kind of the customer printed on return notes.
  SEQUENCIAL_MODELO_ROTULO  NUMBER(10),
  SEQUENCIAL_TIPO_CLIENTE   NUMBER(10),
  FAX                       VARCHAR2(20),
  E_MAIL                    VARCHAR2(100),
  CAIXA_POSTAL              VARCHAR2(10),
  CIDADE_COBRANCA           VARCHAR2(60),
  UF_COBRANCA               VARCHAR2(2),
  E_MAIL_COBRANCA           VARCHAR2(100),
  FONE_COBRANCA             VARCHAR2(20),
  FAX_COBRANCA              VARCHAR2(20),
  CAIXA_POSTAL_COBRANCA     VARCHAR2(10),
  CODIGO_CONTA_CONTABIL     NUMBER(10),
  PONTO_REFERENCIA          VARCHAR2(100),
  -- The customer is under the RICMS decree 49.113 regime (the ICMS groups' texts of that regime apply).
  REGIME_RICMS_DECRETO_49113  NUMBER(1) DEFAULT 0,
  -- Where the customer lies (the trip monitoring's places) and its city's register row.
  LATITUDE          VARCHAR2(30),
  LONGITUDE         VARCHAR2(30),
  CODIGO_CIDADE     NUMBER(10),
  -- The client's reference point at Ravex.
  ID_INTEGRACAO_RAVEX  NUMBER(10),
  CONTATO                   VARCHAR2(60),
  ID_UF_RAVEX               VARCHAR2(40),
  ID_CIDADE_RAVEX           VARCHAR2(40),
  CONSTRAINT PK_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);

-- Due dates of payable titles released to a user.
CREATE TABLE VELDA_FIN.LIBERACAO_VENCIMENTO_PAGAR (
  CODIGO_EMPRESA     NUMBER(5) NOT NULL,
  CODIGO_FORNECEDOR  NUMBER(10) NOT NULL,
  NUMERO_TITULO      VARCHAR2(30) NOT NULL,
  USUARIO_LIBERADO   VARCHAR2(30) NOT NULL,
  DATA_VENCIMENTO    DATE NOT NULL
);

-- Collection species and accounts whose bank slips are certified for printing.
-- HOMOLOGADO 1 once the bank certified them (it also selects the slip service's production
-- environment); CHAVE_BOLETO is the scrambled configuration key of the certified slips.
CREATE TABLE VELDA_FIN.HOMOLOGACAO_BOLETO (
  ID_ESPECIE_COBRANCA        NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  VERSAO_PATCH               VARCHAR2(20),
  HOMOLOGADO                 NUMBER(1) DEFAULT 0,
  CHAVE_BOLETO               VARCHAR2(2000),
  -- When, by whom and in which key layout the slip run stored CHAVE_BOLETO.
  ID_HOMOLOGACAO_BOLETO      NUMBER(10),
  DATA_CHAVE_BOLETO          DATE,
  USUARIO_CHAVE_BOLETO       VARCHAR2(30),
  VERSAO_CHAVE_BOLETO        NUMBER(3)
);
CREATE INDEX VELDA_FIN.IX_HOMOLOGACAO_BOLETO ON VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE);

-- Every key stored by a slip run ("B") for an account and species under homologation.
CREATE SEQUENCE VELDA_FIN.SQ_HISTORICO_HOMOLOGACAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.HISTORICO_HOMOLOGACAO (
  ID_HISTORICO_HOMOLOGACAO   NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  ID_ESPECIE_COBRANCA        NUMBER(10),
  TIPO                       VARCHAR2(1),
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  USUARIO                    VARCHAR2(30),
  DATA                       DATE,
  CONSTRAINT PK_HISTORICO_HOMOLOGACAO PRIMARY KEY (ID_HISTORICO_HOMOLOGACAO)
);

-- Work table: the fields of the homologated slip configuration found changed by the latest check.
CREATE TABLE VELDA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  ID_ESPECIE_COBRANCA        NUMBER(10),
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  CAMPO_ALTERADO             VARCHAR2(100),
  VALOR_ANTIGO               VARCHAR2(4000),
  VALOR_NOVO                 VARCHAR2(4000)
);

-- Collection instructions a bank does not take (NAO_ENVIAR 1).
CREATE TABLE VELDA_FIN.INSTRUCAO_BANCO (
  CODIGO_BANCO               NUMBER(5) NOT NULL,
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10) NOT NULL,
  NAO_ENVIAR                 NUMBER(1) DEFAULT 0
);

-- Slip PDFs of receivable titles: ORIGEM "A" made by the invoicing ("Faturamento"), else "Manual".
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_RECEBER_BOLETO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.TITULO_RECEBER_BOLETO (
  ID_TITULO_RECEBER_BOLETO   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  NOME_ARQUIVO               VARCHAR2(200),
  BOLETO_IMPRESSO            BLOB,
  USUARIO_CRIACAO            VARCHAR2(30),
  DATA_CRIACAO               DATE,
  ORIGEM                     VARCHAR2(1),
  VALOR_BOLETO               NUMBER(15,2),
  JUSTIFICATIVA              VARCHAR2(2000),
  -- The eight instruction lines kept with the slip and its instruction text as printed.
  LINHA_INSTRUCAO_1          VARCHAR2(70),
  LINHA_INSTRUCAO_2          VARCHAR2(70),
  LINHA_INSTRUCAO_3          VARCHAR2(70),
  LINHA_INSTRUCAO_4          VARCHAR2(70),
  LINHA_INSTRUCAO_5          VARCHAR2(70),
  LINHA_INSTRUCAO_6          VARCHAR2(70),
  LINHA_INSTRUCAO_7          VARCHAR2(70),
  LINHA_INSTRUCAO_8          VARCHAR2(70),
  MENSAGEM_COMPLETA          CLOB,
  CONSTRAINT PK_TITULO_RECEBER_BOLETO PRIMARY KEY (ID_TITULO_RECEBER_BOLETO)
);
CREATE INDEX VELDA_FIN.IX_TITULO_RECEBER_BOLETO ON VELDA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER);

-- Every include and print call of the slip service, as VELDA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG
-- records it.
CREATE SEQUENCE VELDA_FIN.SQ_HISTORICO_PLUGBOLETO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.HISTORICO_PLUGBOLETO (
  ID_HISTORICO_PLUGBOLETO    NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  JSON_ENVIO                 CLOB,
  JSON_RETORNO               CLOB,
  RESULTADO                  VARCHAR2(20),
  MENSAGEM                   VARCHAR2(4000),
  USUARIO                    VARCHAR2(30),
  DATA                       DATE,
  CONSTRAINT PK_HISTORICO_PLUGBOLETO PRIMARY KEY (ID_HISTORICO_PLUGBOLETO)
);

-- Conversions of receivable titles into others: the complementary and substitute slips turn what is
-- due on a title into a new one; each item ties the source title to the title it became.
CREATE SEQUENCE VELDA_FIN.SQ_CONVERSAO_RECEBER START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.CONVERSAO_RECEBER (
  SEQUENCIAL_CONVERSAO_RECEBER  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(5),
  DATA_CONVERSAO                DATE,
  ORIGEM_PROCESSO               VARCHAR2(1),
  TIPO_VALOR                    VARCHAR2(2),
  VALOR                         NUMBER(15,2),
  USUARIO_CRIACAO               VARCHAR2(30),
  -- The client whose titles the settlement by conversion replaced.
  CODIGO_CLIENTE                NUMBER(10),
  -- The settlement type the conversion settled its origin titles with.
  CODIGO_TIPO_BAIXA             NUMBER(5),
  CONSTRAINT PK_CONVERSAO_RECEBER PRIMARY KEY (SEQUENCIAL_CONVERSAO_RECEBER)
);
CREATE SEQUENCE VELDA_FIN.SQ_ITEM_CONVERSAO_RECEBER START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.ITEM_CONVERSAO_RECEBER (
  SEQUENCIAL_ITEM_CONVERSAO     NUMBER(10) NOT NULL,
  SEQUENCIAL_CONVERSAO_RECEBER  NUMBER(10) NOT NULL,
  -- "O" the value taken from the source title, "D" the title it became.
  TIPO_ITEM                     VARCHAR2(1),
  SEQUENCIAL_TITULO_ORIGEM      NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO     NUMBER(10),
  VALOR                         NUMBER(15,2),
  -- "B" the destination was made by a substitute or complementary slip.
  ORIGEM                        VARCHAR2(1),
  CONSTRAINT PK_ITEM_CONVERSAO_RECEBER PRIMARY KEY (SEQUENCIAL_ITEM_CONVERSAO)
);
CREATE INDEX VELDA_FIN.IX_ITEM_CONVERSAO_ORIGEM ON VELDA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_TITULO_ORIGEM);
-- Currency conversions of payable titles: the titles taken ("O") and the ones they became ("D").
CREATE TABLE VELDA_FIN.CONVERSAO_TITULO_PAGAR (
  SEQUENCIAL_CONVERSAO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA        NUMBER(5),
  DATA                  DATE,
  CONSTRAINT PK_CONVERSAO_TITULO_PAGAR PRIMARY KEY (SEQUENCIAL_CONVERSAO)
);
CREATE TABLE VELDA_FIN.ITEM_CONVERSAO_PAGAR (
  SEQUENCIAL_ITEM_CONVERSAO     NUMBER(10) NOT NULL,
  SEQUENCIAL_CONVERSAO_PAGAR    NUMBER(10) NOT NULL,
  TIPO_ITEM                     VARCHAR2(1),
  SEQUENCIAL_TITULO_ORIGEM      NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO     NUMBER(10),
  VALOR                         NUMBER(15,2),
  CONSTRAINT PK_ITEM_CONVERSAO_PAGAR PRIMARY KEY (SEQUENCIAL_ITEM_CONVERSAO)
);

-- What went wrong with a title while the titles list printed its slips.
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.TITULO_RECEB_INCONSISTENCIA (
  ID_TITULO_RECEB_INCONSISTENCIA  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER       NUMBER(10),
  MENSAGEM                        VARCHAR2(4000),
  CONSTRAINT PK_TITULO_RECEB_INCONSISTENCIA PRIMARY KEY (ID_TITULO_RECEB_INCONSISTENCIA)
);

-- ---- Sales orders: customers, agents, regions, charge species, blocks ----

-- Bank instructions of a title: ORIGEM "M" typed by a user, "A" made by the system. Keyed as the
-- instruction screen writes them (SEQUENCIAL_INSTRUCAO_RECEBER from SQ_INSTRUCAO_TITULO).
CREATE SEQUENCE VELDA_FIN.SQ_INSTRUCAO_TITULO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.INSTRUCAO_TITULO (
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10),
  ORIGEM                        VARCHAR2(1),
  -- A title's instruction: its kind and complement (a value for kinds with a numeric complement).
  CODIGO_INSTRUCAO_COBRANCA     NUMBER(10),
  COMPLEMENTO                   VARCHAR2(100),
  DATA                          DATE,
  USUARIO                       NUMBER(10),
  USUARIO_CRIACAO               VARCHAR2(30),
  DATA_CRIACAO                  DATE,
  OBSERVACAO                    VARCHAR2(1024),
  SEQ_CONTA_CORRENTE            NUMBER(10),
  SEQUENCIAL_REMESSA            NUMBER(10),
  SEQUENCIAL_RETORNO            NUMBER(10),
  -- Approval state of an instruction that needs one; the financial return that generated it.
  SITUACAO_APROVACAO            VARCHAR2(1),
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER(10),
  CONSTRAINT PK_INSTRUCAO_TITULO PRIMARY KEY (SEQUENCIAL_INSTRUCAO_RECEBER)
);
-- Who gave it and when (USUARIO the database user's id), its observation, the account of a species
-- change, and the remittance and bank return that carried it.
CREATE TABLE VELDA_FIN.INSTRUCAO_COBRANCA (
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  CAMPO_MODIFICACAO          VARCHAR2(1),
  TIPO_COMPLEMENTO           VARCHAR2(1),
  -- "S" when the complement lowers the value ("A" abatement instructions).
  TIPO_MODIFICACAO           VARCHAR2(1),
  -- 1: takes a complement ("N" number, "D" date, "C" text, "V" filled by the system); 1: produces a
  -- bank remittance; 1: offered on the title detail.
  COMPLEMENTO                NUMBER(1) DEFAULT 0,
  GERA_REMESSA               NUMBER(1) DEFAULT 0,
  VISIVEL_TITULO_RECEBER     NUMBER(1) DEFAULT 1,
  -- 1: applying it needs an approval; 1: it updates the stored title (a value change then forbids a new
  -- slip).
  NECESSITA_APROVACAO        NUMBER(1) DEFAULT 0,
  ATUALIZA_TITULO            NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_INSTRUCAO_COBRANCA PRIMARY KEY (CODIGO_INSTRUCAO_COBRANCA)
);
-- The instructions each database user may apply (PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO).
CREATE TABLE VELDA_FIN.INSTRUCAO_COBRANCA_USUARIO (
  CODIGO_INSTRUCAO_COBRANCA  NUMBER(10) NOT NULL,
  USUARIO                    VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_INSTRUCAO_COBRANCA_USUARIO PRIMARY KEY (CODIGO_INSTRUCAO_COBRANCA, USUARIO)
);
-- Settlements of receivable titles (TIPO "D" a settlement typed on the settlement screen).
CREATE SEQUENCE VELDA_FIN.SQ_RECEBIMENTO_FATURA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.RECEBIMENTO_FATURA (
  SEQUENCIAL_RECEBIMENTO_FATURA  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
  TIPO                           VARCHAR2(1),
  DATA                           DATE,
  VALOR_BRUTO                    NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  USUARIO                        VARCHAR2(30),
  CODIGO_TIPO_BAIXA              NUMBER(5),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10),
  OBSERVACAO                     VARCHAR2(512),
  -- The origin item of a settlement by conversion this receipt stands for (kept by its trigger).
  SEQUENCIAL_ITEM_CONVERSAO      NUMBER(10),
  -- The settlement history: the withholding receipt, payment date and invoice, where the receipt was
  -- entered ("LTR" receivables, else payables), its quote and creation date.
  NUMERO_COMPROVANTE_RETENCAO    VARCHAR2(50),
  DATA_PAGAMENTO                 DATE,
  NUMERO_FATURA                  VARCHAR2(30),
  ORIGEM_LANCAMENTO              VARCHAR2(3),
  VALOR_COTACAO                  NUMBER(15,6),
  DATA_CRIACAO                   DATE,
  CONSTRAINT PK_RECEBIMENTO_FATURA PRIMARY KEY (SEQUENCIAL_RECEBIMENTO_FATURA)
);
-- Bank remittances and bank returns that carried instructions.
CREATE TABLE VELDA_FIN.REMESSA (
  SEQUENCIAL_REMESSA  NUMBER(10) NOT NULL,
  NUMERO_REMESSA      NUMBER(10),
  DATA                DATE,
  CONSTRAINT PK_REMESSA PRIMARY KEY (SEQUENCIAL_REMESSA)
);
CREATE TABLE VELDA_FIN.RETORNO (
  SEQUENCIAL_RETORNO  NUMBER(10) NOT NULL,
  DATA                DATE,
  CONSTRAINT PK_RETORNO PRIMARY KEY (SEQUENCIAL_RETORNO)
);
-- Agents' commission account: OPERACAO of the species "C" credit, "D" debit; TIPO_LIBERACAO "D" marks
-- a reversal.
CREATE TABLE VELDA_FIN.ESPECIE_COMISSAO (
  ID_ESPECIE_COMISSAO  NUMBER(10) NOT NULL,
  NOME                 VARCHAR2(60),
  OPERACAO             VARCHAR2(1),
  -- 0: a closing of this species is paid by an incoming note, not by a title of its own.
  GERAR_TITULO         NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ESPECIE_COMISSAO PRIMARY KEY (ID_ESPECIE_COMISSAO)
);
CREATE TABLE VELDA_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE     NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE         NUMBER(10),
  SEQUENCIAL_PEDIDO            NUMBER(10),
  ID_ESPECIE_COMISSAO          NUMBER(10),
  TIPO_LIBERACAO               VARCHAR2(1),
  DATA_CRIACAO                 DATE,
  USUARIO                      VARCHAR2(30),
  DATA                         DATE,
  DOCUMENTO                    VARCHAR2(30),
  VALOR                        NUMBER(15,2),
  VALOR_BASE                   NUMBER(15,2),
  ALIQUOTA_COMISSAO            NUMBER(7,4),
  SEQUENCIAL_TITULO_LIBERACAO  NUMBER(10),
  -- The receivable title the entry belongs to, its company, release date and status, commission type,
  -- the collection instruction that moved it and the payable title that paid it.
  CODIGO_EMPRESA               NUMBER(5),
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10),
  DATA_LIBERACAO               DATE,
  STATUS                       VARCHAR2(1),
  ID_TIPO_COMISSAO             NUMBER(10),
  CODIGO_INSTRUCAO_COBRANCA    NUMBER(5),
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10),
  -- Set once the commission calculation closed the entry (an incoming note may then settle it).
  ID_HISTORICO_CALCULO_COMISSAO  NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_AGENTE PRIMARY KEY (ID_CONTA_CORRENTE_AGENTE)
);
-- An agent's commission entries of a receivable title, with their species, type, instruction and the
-- payable title that paid them.
CREATE VIEW VELDA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE AS
  SELECT C.ID_CONTA_CORRENTE_AGENTE, C.CODIGO_EMPRESA, C.SEQUENCIAL_TITULO_RECEBER, C.DATA_CRIACAO, C.DATA_LIBERACAO,
         C.STATUS, C.ID_ESPECIE_COMISSAO, E.NOME DESCRICAO_ESPECIE_COMISSAO, C.DOCUMENTO, C.VALOR_BASE,
         C.ALIQUOTA_COMISSAO, C.VALOR VALOR_COMISSAO, C.ID_TIPO_COMISSAO, T.DESCRICAO DESCRICAO_TIPO_COMISSAO,
         E.OPERACAO, C.SEQUENCIAL_PEDIDO, C.CODIGO_INSTRUCAO_COBRANCA, I.DESCRICAO DESCRICAO_INSTRUCAO,
         C.SEQUENCIAL_TITULO_PAGAR, P.DATA_EMISSAO DATA_EMISSAO_TITULO_PAGAR,
         P.DATA_VENCIMENTO DATA_VENCIMENTO_TITULO_PAGAR, C.CODIGO_REPRESENTANTE
    FROM VELDA_FIN.CONTA_CORRENTE_AGENTE C
    LEFT JOIN VELDA_FIN.ESPECIE_COMISSAO E ON E.ID_ESPECIE_COMISSAO = C.ID_ESPECIE_COMISSAO
    LEFT JOIN VELDA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = C.ID_TIPO_COMISSAO
    LEFT JOIN VELDA_FIN.INSTRUCAO_COBRANCA I ON I.CODIGO_INSTRUCAO_COBRANCA = C.CODIGO_INSTRUCAO_COBRANCA
    LEFT JOIN VELDA_FIN.TITULO_PAGAR P ON P.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR
   WHERE C.SEQUENCIAL_TITULO_RECEBER IS NOT NULL;
-- Fiscal-coupon equipment (ECF) of the company.
CREATE TABLE VELDA_FIN.PDV (
  SEQUENCIAL_PDV  NUMBER(10) NOT NULL,
  CODIGO_PDV      VARCHAR2(20),
  NOME_PDV        VARCHAR2(100),
  CODIGO_EMPRESA  NUMBER(5),
  MODELO          VARCHAR2(40),
  NUMERO_SERIE    VARCHAR2(40),
  CONSTRAINT PK_PDV PRIMARY KEY (SEQUENCIAL_PDV)
);

-- Agents (representatives); the entity is the person behind them.
CREATE TABLE VELDA_FIN.REPRESENTANTE (
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  ID_ENTIDADE           NUMBER(10),
  NOME_FANTASIA         VARCHAR2(100),
  -- ---- Goods returns: what the return order entry reads of agents and clients ----
  VENDA_PADRAO          VARCHAR2(1),
  TIPO_AGENTE           VARCHAR2(1),
  DESCONTO_PROMOCIONAL  NUMBER(1) DEFAULT 0,
  DESCONTO_CONCEDIDO    NUMBER(1) DEFAULT 0,
  DESCONTO_ESPECIAL     NUMBER(1) DEFAULT 0,
  PERCENTUAL_LIMITE_PEDIDO  NUMBER(7,2),
  ID_TIPO_COMISSAO      NUMBER(10),
  RAZAO_SOCIAL          VARCHAR2(100),
  -- Contacts sent with the trips of the monitoring service.
  FONE                  VARCHAR2(30),
  E_MAIL                VARCHAR2(100),
  CONSTRAINT PK_REPRESENTANTE PRIMARY KEY (CODIGO_REPRESENTANTE)
);
CREATE TABLE VELDA_FIN.CLIENTE_REPRESENTANTE (
  CODIGO_CLIENTE        NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  -- A client's link to a representative ends by date and user; a current link has neither.
  DATA_EXCLUSAO         DATE,
  USUARIO_EXCLUSAO      VARCHAR2(30)
);
CREATE TABLE VELDA_FIN.CLIENTE_TABELA_PRECO (
  CODIGO_CLIENTE           NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  -- Order header: the client's order-limit kind, customer-order requirement and head-office credit switch,
  -- the default among a client's price tables and the principal condition of a client situation.
  PADRAO                   NUMBER(1)
);

CREATE TABLE VELDA_FIN.SETOR_VENDA (
  SEQUENCIAL_SETOR_VENDA  NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CONSTRAINT PK_SETOR_VENDA PRIMARY KEY (SEQUENCIAL_SETOR_VENDA)
);
CREATE TABLE VELDA_FIN.REGIAO_VENDA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  NOME                     VARCHAR2(100),
  SEQUENCIAL_SETOR_VENDA   NUMBER(10),
  CONSTRAINT PK_REGIAO_VENDA PRIMARY KEY (SEQUENCIAL_REGIAO_VENDA)
);
CREATE TABLE VELDA_FIN.REGIAO_USUARIO (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  USUARIO                  VARCHAR2(30) NOT NULL
);
-- The order list asks, for each order, whether the user sees its region.
CREATE INDEX VELDA_FIN.IX_REGIAO_USUARIO_USUARIO ON VELDA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA);
-- Agents of a region, by the agent's entity code.
CREATE TABLE VELDA_FIN.REGIAO_REPRESENTANTE (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  CODIGO_ENTIDADE          NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_FIN.REGIAO_ESPECIE_COBRANCA (
  SEQUENCIAL_REGIAO_VENDA  NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA      NUMBER(10) NOT NULL
);

CREATE TABLE VELDA_FIN.SITUACAO_CLIENTE (
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  CONSTRAINT PK_SITUACAO_CLIENTE PRIMARY KEY (SEQUENCIAL_SITUACAO_CLIENTE)
);
CREATE TABLE VELDA_FIN.CONDICAO_SITUACAO (
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_SITUACAO_CLIENTE    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                 NUMBER(5),
  -- Order header: the client's order-limit kind, customer-order requirement and head-office credit switch,
  -- the default among a client's price tables and the principal condition of a client situation.
  PRINCIPAL                      NUMBER(1)
);

-- Outside credit services (FORMA_ANALISE_CREDITO 2) and the logo the order screen shows for them.
CREATE TABLE VELDA_FIN.TIPO_ANALISE_CREDITO (
  ID_TIPO_ANALISE_CREDITO  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(60),
  SUPPLIER_LOGOTIPO        BLOB,
  -- Customers traced through SafeTrace, and the outside credit service of a customer analysed outside
  -- (Supplier Pay), which may take FS-DA notes before their authorisation.
  SUPPLIER_ENVIO_NFE_FSDA  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_TIPO_ANALISE_CREDITO PRIMARY KEY (ID_TIPO_ANALISE_CREDITO)
);
-- Credit-limit requests; approved or refused outside this system.
CREATE SEQUENCE VELDA_FIN.SQ_LIMITE_SOLICITACAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.LIMITE_SOLICITACAO (
  ID_LIMITE_SOLICITACAO        NUMBER(10) NOT NULL,
  CODIGO_CLIENTE               NUMBER(10),
  DATA                         DATE,
  USUARIO                      VARCHAR2(30),
  VALOR_SOLICITADO             NUMBER(15,2),
  MOTIVO                       VARCHAR2(4000),
  SITUACAO                     VARCHAR2(1),
  ORIGEM                       VARCHAR2(2),
  DATA_SITUACAO                DATE,
  VALOR_ANTERIOR               NUMBER(15,2),
  VALOR_APROVADO               NUMBER(15,2),
  VALOR_RECOMENDADO            NUMBER(15,2),
  OBSERVACAO                   VARCHAR2(4000),
  SEQUENCIAL_SITUACAO_CLIENTE  NUMBER(10),
  SITUACAO_APROVADA            VARCHAR2(1),
  DATA_APROVACAO               DATE,
  USUARIO_APROVACAO            VARCHAR2(30),
  CONSTRAINT PK_LIMITE_SOLICITACAO PRIMARY KEY (ID_LIMITE_SOLICITACAO)
);

-- Charge species; TIPO "CO", "CA" (receivables that count as debts), "CT" (card) ...
CREATE TABLE VELDA_FIN.ESPECIE_COBRANCA (
  ID_ESPECIE_COBRANCA     NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  TIPO                    VARCHAR2(2),
  VALIDA_MINIMO_PARCELAS  NUMBER(1) DEFAULT 0,
  VALOR_MINIMO_PARCELA    NUMBER(15,2),
  TIPO_INTEGRACAO_API     VARCHAR2(30),
  -- NF-e TXT import files and expedition files: the customer's expedition-file layout, delivery places,
  -- and what the billing records of a note read from its titles.
  IMPRESSAO_VENCIMENTO_FAT  VARCHAR2(1),
  -- The bank of a collection species' slips, its minimum slip value, additional fee and daily interest.
  CODIGO_BANCO            NUMBER(5),
  VALOR_MINIMO            NUMBER(15,2),
  TAXA_ADICIONAL          NUMBER(15,2),
  PERCENTUAL_MORA_DIARIA  NUMBER(7,4),
  CODIGO_CARTEIRA         VARCHAR2(10),
  MULTA                   NUMBER(7,4),
  TIPO_IDENTIFICADOR_BOLETO  NUMBER(2),
  COBRANCA_REGISTRADA     NUMBER(1),
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10),
  CODIGO_EMPENHO          NUMBER(10),
  -- The species' agreement at the slip service: its slips go through the service ("PB").
  ID_CONVENIO_PLUGBOLETO     VARCHAR2(60),
  -- 1: the species' slips are sent to the bank electronically.
  COBRANCA_ELETRONICA        NUMBER(1) DEFAULT 0,
  -- 1: the invoicing neither e-mails nor prints the species' slips.
  NAO_EMITE_BOLETO_FATURAMENTO  NUMBER(1) DEFAULT 0,
  -- Card checkout (TIPO_INTEGRACAO_API 1): the console API of the acquirer, the notice text of the payment
  -- link and the surcharge of a pre-authorisation.
  ID_INTEGRACAO_API          NUMBER(10),
  ID_AUTO_TEXTO_INTEGRACAO   NUMBER(10),
  PREC_ACRESC_PRE_AUTORIZADO NUMBER(7,4),
  CONSTRAINT PK_ESPECIE_COBRANCA PRIMARY KEY (ID_ESPECIE_COBRANCA)
);
CREATE TABLE VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (
  ID_ESPECIE_COBRANCA  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE       NUMBER(10) NOT NULL,
  PADRAO               NUMBER(1) DEFAULT 0
);
CREATE TABLE VELDA_FIN.ESPECIE_COBRANCA_REPRES (
  ID_ESPECIE_COBRANCA   NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  PEDIDO_MINIMO         NUMBER(15,2)
);
-- The species of a customer and the minimum order of an agent's species, asked for each order of the list.
CREATE INDEX VELDA_FIN.IX_ESPECIE_COB_CLIENTE_CLIENTE ON VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE);
CREATE INDEX VELDA_FIN.IX_ESPECIE_COB_REPRES_REPRES ON VELDA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA);
-- Which species may be used with which payment condition (read by PKG_ESPECIE_COBRANCA).
CREATE TABLE VELDA_FIN.ESPECIE_COBRANCA_CONDICAO (
  ID_ESPECIE_COBRANCA            NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL
);

CREATE SEQUENCE VELDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1 INCREMENT BY 1 NOCACHE;
-- A customer's blocks and releases: the latest DATA (then the highest id) tells whether it is blocked ("B").
CREATE TABLE VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE         NUMBER(10) NOT NULL,
  DATA                   DATE,
  MOTIVO                 VARCHAR2(200),
  TIPO                   VARCHAR2(1),
  USUARIO                VARCHAR2(30),
  TIPO_MOTIVO            NUMBER(2),
  CONSTRAINT PK_HISTORICO_BLOQUEIO_CLIENTE PRIMARY KEY (ID_HISTORICO_BLOQUEIO)
);
-- Documents attached to a customer; a tax-registry query keeps the order it was made for in OBSERVACAO
-- (characters 39 to 46).
CREATE TABLE VELDA_FIN.ANEXO_CLIENTE (
  ID_ANEXO_CLIENTE  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE    NUMBER(10),
  OBSERVACAO        VARCHAR2(400),
  CONSTRAINT PK_ANEXO_CLIENTE PRIMARY KEY (ID_ANEXO_CLIENTE)
);

CREATE SEQUENCE VELDA_FIN.SQ_OCORRENCIA_CLIENTE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE                 NUMBER(10),
  DATA                           DATE,
  DATA_CRIACAO                   DATE,
  TIPO_CONSULTA                  VARCHAR2(1),
  TIPO_OCORRENCIA                NUMBER(2),
  HISTORICO                      VARCHAR2(200),
  USUARIO                        VARCHAR2(30),
  NOME_ARQUIVO                   VARCHAR2(100),
  ARQUIVO                        CLOB,
  CONSTRAINT PK_OCORRENCIA_CLIENTE PRIMARY KEY (SEQUENCIAL_OCORRENCIA_CLIENTE)
);

-- Post-dated cheques and their movements (TIPO 2 = returned).
CREATE TABLE VELDA_FIN.MOTIVO_DEVOLUCAO (
  CODIGO_MOTIVO_DEVOLUCAO  NUMBER(5) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  CONSTRAINT PK_MOTIVO_DEVOLUCAO PRIMARY KEY (CODIGO_MOTIVO_DEVOLUCAO)
);
CREATE SEQUENCE VELDA_FIN.SQ_CHEQUE_PRE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.CHEQUE_PRE (
  SEQUENCIAL_CHEQUE_PRE  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  CODIGO_CLIENTE         NUMBER(10),
  NUMERO_CHEQUE          VARCHAR2(20),
  DATA_VENCIMENTO        DATE,
  VALOR                  NUMBER(15,2),
  DATA_BAIXA             DATE,
  -- A cheque taken by the receivables settlement: its entry date, bank, agency and account, species.
  CODIGO_EMPRESA_LOCAL   NUMBER(5),
  TIPO_PESSOA            VARCHAR2(1),
  NUMERO_COBRANCA        NUMBER(10),
  DATA                   DATE,
  CODIGO_REPRESENTANTE   NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  CODIGO_BANCO           NUMBER(5),
  CODIGO_AGENCIA         VARCHAR2(10),
  SEQUENCIAL_AGENCIA     NUMBER(10),
  CONTA                  VARCHAR2(20),
  CODIGO_ESPECIE         VARCHAR2(10),
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10),
  CODIGO_TIPO_BAIXA      NUMBER(5),
  ACRESCIMO              NUMBER(15,2),
  DESCONTO               NUMBER(15,2),
  EMITENTE               VARCHAR2(100),
  CGC_CPF                VARCHAR2(20),
  -- A cheque of the settlement dialog: the date it may be deposited from (DATA_VENCIMENTO is its due
  -- date, CONTA the drawer's account), the CMC-7 line read, the bearer and the cost object.
  VENCIMENTO_ORIGINAL    DATE,
  CODIGO_BARRA           VARCHAR2(40),
  PORTADOR               VARCHAR2(100),
  CODIGO_EMPENHO         NUMBER(10),
  CONSTRAINT PK_CHEQUE_PRE PRIMARY KEY (SEQUENCIAL_CHEQUE_PRE)
);
CREATE TABLE VELDA_FIN.MOVIMENTO_CHEQUE_PRE (
  SEQUENCIAL_CHEQUE_PRE    NUMBER(10) NOT NULL,
  TIPO                     NUMBER(2),
  CODIGO_MOTIVO_DEVOLUCAO  NUMBER(5)
);

-- Currency indices of price tables.
CREATE TABLE VELDA_FIN.INDICE (
  CODIGO_INDICE  NUMBER(5) NOT NULL,
  DESCRICAO      VARCHAR2(60),
  MASCARA        VARCHAR2(30),
  CIFRA          VARCHAR2(5),
  CONSTRAINT PK_INDICE PRIMARY KEY (CODIGO_INDICE)
);

-- Commission types of representatives ("R": the representative buys for resale, zizevidi).
CREATE TABLE VELDA_FIN.TIPO_COMISSAO (
  ID_TIPO_COMISSAO  NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(60),
  COMPOSICAO        VARCHAR2(1),
  CONSTRAINT PK_TIPO_COMISSAO PRIMARY KEY (ID_TIPO_COMISSAO)
);

-- Card sales captured through the checkout: the accreditor a species integrates with.
CREATE TABLE VELDA_FIN.CREDENCIADORA_CARTAO (
  ID_CREDENCIADORA_CARTAO  NUMBER(10) NOT NULL,
  TIPO_INTEGRACAO_API      VARCHAR2(30),
  CNPJ                     VARCHAR2(20),
  CONSTRAINT PK_CREDENCIADORA_CARTAO PRIMARY KEY (ID_CREDENCIADORA_CARTAO)
);

-- Collection wallets: what a slip prints as wallet and document species.
CREATE TABLE VELDA_FIN.CARTEIRA (
  CODIGO_CARTEIRA         VARCHAR2(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  CARTEIRA_IMPRESSAO      VARCHAR2(10),
  ESPECIE_BOLETO          VARCHAR2(5),
  TIPO_COBRANCA_CARTEIRA  NUMBER(1),
  -- Protest instruction of the wallet's slips.
  CODIGO_PROTESTO            VARCHAR2(2),
  DIAS_PROTESTO              NUMBER(3),
  CONSTRAINT PK_CARTEIRA PRIMARY KEY (CODIGO_CARTEIRA)
);
CREATE TABLE VELDA_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE            NUMBER(10),
  ENDERECO                  VARCHAR2(100),
  NUMERO                    VARCHAR2(10),
  BAIRRO                    VARCHAR2(60),
  CEP                       VARCHAR2(10),
  CIDADE                    VARCHAR2(60),
  UF                        VARCHAR2(2),
  LATITUDE                  VARCHAR2(30),
  LONGITUDE                 VARCHAR2(30),
  CODIGO_CIDADE             NUMBER(10),
  -- The place's code at the trip-monitoring service.
  CODIGO_LOCAL              VARCHAR2(30),
  ID_UF_RAVEX               VARCHAR2(40),
  ID_CIDADE_RAVEX           VARCHAR2(40),
  CONSTRAINT PK_LOCAL_ENTREGA PRIMARY KEY (SEQUENCIAL_LOCAL_ENTREGA)
);
-- Index quotations by day; a missing quotation counts as 1.
CREATE TABLE VELDA_FIN.COTACAO_INDICE (
  CODIGO_INDICE  NUMBER(5) NOT NULL,
  DATA           DATE NOT NULL,
  VALOR          NUMBER(15,6),
  CONSTRAINT PK_COTACAO_INDICE PRIMARY KEY (CODIGO_INDICE, DATA)
);

CREATE TABLE VELDA_FIN.TITULO_PAGAR (
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(5),
  NUMERO_TITULO            VARCHAR2(60),
  VALOR                    NUMBER(15,2),
  CODIGO_FORNECEDOR        NUMBER(10),
  DATA_EMISSAO             DATE,
  DATA_VENCIMENTO          DATE,
  ORIGEM                   VARCHAR2(1),
  -- Advances the XML import of incoming invoices offers: approval ("A" approved), settlement, the note it
  -- went into and the purchase order it advanced.
  SITUACAO_APROVACAO       VARCHAR2(1),
  DATA_BAIXA               DATE,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  ANO_ORDEM_COMPRA         NUMBER(4),
  NUMERO_ORDEM_COMPRA      NUMBER(10),
  -- ---- The payables list and its editor ----
  CODIGO_EMPENHO           VARCHAR2(20),
  CODIGO_CLIENTE           NUMBER(10),
  DATA_VENCIMENTO_ORIGINAL DATE,
  MULTA                    NUMBER(15,2),
  MORA_DIARIA              NUMBER(15,2),
  DESCONTO                 NUMBER(15,2),
  DATA_DESCONTO            DATE,
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  ABATIMENTO               NUMBER(15,2),
  DESPESAS                 NUMBER(15,2),
  CODIGO_INDICE            NUMBER(5),
  NUMERO_TITULO_BANCO      VARCHAR2(60),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_BANCO             NUMBER(5),
  DESCONTO_DIARIO          NUMBER(15,2),
  JUROS_MULTA              NUMBER(15,2),
  JUROS_MORA               NUMBER(15,2),
  CODIGO_USUARIO           NUMBER(10),
  ID_CONTRATO              NUMBER(10),
  VALOR_JUROS              NUMBER(15,2),
  OBSERVACAO               VARCHAR2(2000),
  USUARIO_CRIACAO          VARCHAR2(30),
  DATA_CRIACAO             DATE,
  CODIGO_EMPRESA_LOCAL     NUMBER(5),
  MODALIDADE_PAGAMENTO     VARCHAR2(2),
  CAMPO_LIVRE              VARCHAR2(60),
  CODIGO_AGENCIA_FORNECEDOR VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR VARCHAR2(2),
  CODIGO_BANCO_FORNECEDOR  NUMBER(5),
  CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR  VARCHAR2(2),
  TIPO_DOCUMENTO           VARCHAR2(2),
  FINALIDADE_DOC           VARCHAR2(5),
  TIPO_CONTA               VARCHAR2(2),
  INSTRUCAO                VARCHAR2(60),
  CARTEIRA                 VARCHAR2(5),
  FATOR_VENCIMENTO         VARCHAR2(10),
  DIGITO_CODIGO_BARRA      VARCHAR2(2),
  NOSSO_NUMERO             VARCHAR2(30),
  RAZAO_SOCIAL_FAVORECIDO  VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO   VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO      VARCHAR2(20),
  VALOR_DOCUMENTO          NUMBER(15,2),
  VALOR_CARTEIRA           NUMBER(15,2),
  DOCUMENTO                VARCHAR2(60),
  TAXA_BOLETO              NUMBER(15,2),
  TIPO_DESCONTO            VARCHAR2(1),
  DATA_FECHAMENTO_CAMBIO   DATE,
  VALOR_FECHAMENTO_CAMBIO  NUMBER(15,4),
  COMPRA_GADO_APROVADA     NUMBER(1),
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10),
  ID_BOLETIM_OCORRENCIA_GNRE NUMBER(10),
  SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(10),
  CODIGO_FAVORECIDO        NUMBER(10),
  ID_CTE_VIAGEM            NUMBER(10),
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10),
  SEQUENCIAL_ROMANEIO      NUMBER(10),
  OBSERVACAO_PAGFOR        VARCHAR2(2000),
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10),
  ID_CONTRATO_CAMBIO       NUMBER(10),
  ID_ORDEM_VENDA           NUMBER(10),
  VALOR_PAGO               NUMBER(15,2),
  CODIGO_TIPO_BAIXA        NUMBER(5),
  DATA_REDIRECIONAMENTO    DATE,
  PEDIDO_CHEQUE            NUMBER(1) DEFAULT 0,
  -- Titles brought from the legacy system: when they came and their record there.
  DATA_INTEGRACAO          DATE,
  NUMERO_RECNO_DATAFLEX    NUMBER(10),
  CONSTRAINT PK_TITULO_PAGAR PRIMARY KEY (SEQUENCIAL_TITULO_PAGAR)
);

-- A payable title's supplier, dates and origin ("D" other expenses, as a goods return's payment is).
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_PAGAR START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_FIN.RELACIONAMENTO_TITULO_PAGAR (
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA    NUMBER(10)
);

CREATE TABLE VELDA_FIN.CONTA_CORRENTE_ESPECIE (
  ID_ESPECIE_COBRANCA        NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA             NUMBER(5)
);

-- Receivable titles typed by hand for an invoiced note: their origin, title species, approval, the manual
-- flag and the exchange closing value; the title species a charge species issues and its commitment;
-- the index's number mask; the key of a title's link; the view the "FRIG" and "SOAP" note screens list.
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_RECEBER START WITH 100000 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.ESPECIE_TITULO (
  SEQUENCIAL_ESPECIE_TITULO  NUMBER(10) NOT NULL,
  CODIGO_ESPECIE             VARCHAR2(10),
  DESCRICAO                  VARCHAR2(60),
  -- 1: the cost lines of a payable title of this species must add up to its value.
  OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1) DEFAULT 0,
  -- 1: titles of this species go to the bank in a remittance.
  REMESSA_BANCARIA           NUMBER(1) DEFAULT 0,
  NECESSITA_APROVACAO        NUMBER(1) DEFAULT 0,
  ID_TIPO_ALCADA             NUMBER(10),
  CONSTRAINT PK_ESPECIE_TITULO PRIMARY KEY (SEQUENCIAL_ESPECIE_TITULO)
);
CREATE SEQUENCE VELDA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 100000 INCREMENT BY 1 NOCACHE;
CREATE VIEW VELDA_FIN.V_TITULO_RECEBER AS
  SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE, T.CODIGO_BANCO,
         T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.PARCELA, T.VALOR, T.CODIGO_EMPENHO, T.DATA_BAIXA,
         T.VALOR_RECEBIDO, T.ID_ESPECIE_COBRANCA, T.CODIGO_REPRESENTANTE, T.CODIGO_INDICE, T.ORIGEM,
         T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_ESPECIE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
         R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
         SUBSTR(VELDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO_TITULO,
         T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO, T.MULTA, T.MORA_DIARIA
    FROM VELDA_FIN.TITULO_RECEBER T
    LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
    LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
    LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE;

-- ---- Supplier advances the XML import of incoming invoices offers ----
-- Receivable titles that refund an advance, and what the advance packages report as refunded and as
-- compensated per advance.
-- A supplier advance and its advance title.
CREATE TABLE VELDA_FIN.ADIANTAMENTO_FORNECEDOR (
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10),
  VALOR_ADIANTAMENTO         NUMBER(15,2),
  DATA_CRIACAO               DATE,
  CONSTRAINT PK_ADIANTAMENTO_FORNECEDOR PRIMARY KEY (ID_ADIANTAMENTO_FORNECEDOR)
);
CREATE TABLE VELDA_FIN.ADIANTAMENTO_RESARCIMENTO (
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  -- The advance the refund belongs to.
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10),
  CONSTRAINT PK_ADIANTAMENTO_RESARCIMENTO PRIMARY KEY (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_RECEBER)
);
CREATE TABLE VELDA_FIN.RESSARCIMENTO_ADIANTAMENTO (
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  VALOR_RESSARCIMENTO      NUMBER(15,2),
  CONSTRAINT PK_RESSARCIMENTO_ADIANTAMENTO PRIMARY KEY (SEQUENCIAL_TITULO_PAGAR)
);
CREATE TABLE VELDA_FIN.COMPENSACAO_ADIANTAMENTO (
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  VALOR_COMPENSACAO        NUMBER(15,2),
  CONSTRAINT PK_COMPENSACAO_ADIANTAMENTO PRIMARY KEY (SEQUENCIAL_TITULO_PAGAR)
);

-- ---- Payables list: approvals, modalities, electronic payments, payments and their accounts ----
-- Approval history of a payable title: "A" approved, "V" visa, "R" rejected.
CREATE TABLE VELDA_FIN.TITULO_PAGAR_APROVACAO (
  ID_TITULO_PAGAR_APROVACAO  NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  TIPO                       VARCHAR2(1),
  USUARIO                    VARCHAR2(30),
  DATA                       DATE,
  -- Set on the rows of a receivable title's instruction.
  SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10)
);
CREATE INDEX VELDA_FIN.IX_TITULO_PAGAR_APROVACAO ON VELDA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR);

-- The payment modalities of a title: the paying bank (CODIGO_BANCO_MODALIDADE), the forma de lançamento
-- of its electronic-payment layout, the favoured party and account, the bank-slip or bill barcode and its
-- pieces, the tax-payment fields and the PIX key.
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.TITULO_PAGAR_MODALIDADE (
  ID_TITULO_PAGAR_MODALIDADE     NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL,
  DESCRICAO_MODALIDADE           VARCHAR2(100),
  VALOR                          NUMBER(15,2),
  MODALIDADE_PAGAMENTO           VARCHAR2(5),
  CODIGO_BANCO_MODALIDADE        NUMBER(5),
  RAZAO_SOCIAL_FAVORECIDO        VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO         VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO            VARCHAR2(20),
  CODIGO_BANCO_FORNECEDOR        NUMBER(5),
  CODIGO_AGENCIA_FORNECEDOR      VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR      VARCHAR2(2),
  CONTA_CORRENTE_FORNECEDOR      VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR        VARCHAR2(2),
  TIPO_CONTA                     VARCHAR2(2),
  CODIGO_COMPENSACAO             VARCHAR2(3),
  FINALIDADE_DOC                 VARCHAR2(5),
  FINALIDADE_TED                 VARCHAR2(5),
  COMP_TIPO_SERVICO              VARCHAR2(5),
  INDICATIVO_FORMA_PAGAMENTO     VARCHAR2(2),
  TIPO_DOCUMENTO                 VARCHAR2(5),
  CAMPO_LIVRE                    VARCHAR2(25),
  INSTRUCAO                      VARCHAR2(100),
  HORA_CONSULTA_SALDO            DATE,
  DIGITO_CODIGO_BARRA            VARCHAR2(1),
  MOEDA                          VARCHAR2(1),
  CODIGO_RASTREAMENTO            VARCHAR2(30),
  RECONHECIMENTO_DIVIDA          VARCHAR2(2),
  CODIGO_MOTIVO_ALEGACAO         VARCHAR2(4),
  CODIGO_BANCO                   NUMBER(5),
  CARTEIRA                       VARCHAR2(5),
  NOSSO_NUMERO                   VARCHAR2(20),
  FATOR_VENCIMENTO               VARCHAR2(4),
  VALOR_DOCUMENTO                NUMBER(15,2),
  ID_TIPO_CODBAR                 NUMBER(10),
  CODIGO_BARRA_BOLETO            VARCHAR2(48),
  LINHA_DIGITAVEL_BOLETO         VARCHAR2(48),
  DATA_VENCIMENTO_BOLETO         DATE,
  DATA_PAGAMENTO_BOLETO          DATE,
  ID_PARAMETRO_PAGAMENTO_INSS    NUMBER(10),
  TIPO_CONTRIBUINTE              VARCHAR2(1),
  ID_CONTRIBUINTE                VARCHAR2(20),
  NOME_CONTRIBUINTE              VARCHAR2(100),
  CODIGO_RECEITA_TRIBUTO         VARCHAR2(10),
  NUMERO_REFERENCIA_TRIBUTO      VARCHAR2(20),
  CODIGO_DIVIDA_ATIVA            VARCHAR2(20),
  INSCRICAO_ESTADUAL             VARCHAR2(20),
  EXERCICIO                      VARCHAR2(6),
  VALOR_RECEITA_BRUTA_ACUMULADA  NUMBER(15,2),
  VALOR_OUTRAS_ENTIDADES         NUMBER(15,2),
  VALOR_HONORARIO                NUMBER(15,2),
  NUMERO_PARCELA_NOTIFICACAO     NUMBER(10),
  RENAVAM                        VARCHAR2(20),
  NOVO_RENAVAM                   VARCHAR2(20),
  PLACA                          VARCHAR2(10),
  UNIDADE_FEDERATIVA             VARCHAR2(2),
  CODIGO_MUNICIPIO               VARCHAR2(10),
  PAGAMENTO_FGTS                 NUMBER(1),
  ID_FGTS                        VARCHAR2(20),
  NUMERO_LACRE_CONECT_SOCIAL     VARCHAR2(20),
  DIGITO_LACRE_CONECT_SOCIAL     VARCHAR2(2),
  CODIGO_FILIAL                  VARCHAR2(3),
  RAZAO_SOCIAL_PAGADOR           VARCHAR2(100),
  TIPO_PESSOA_PAGADOR            VARCHAR2(1),
  CNPJ_CPF_PAGADOR               VARCHAR2(20),
  RAZAO_SOCIAL_SACADOR           VARCHAR2(100),
  TIPO_PESSOA_SACADOR            VARCHAR2(1),
  CNPJ_CPF_SACADOR               VARCHAR2(20),
  TIPO_CHAVE                     VARCHAR2(2),
  CHAVE_PIX                      VARCHAR2(100),
  PIX_QRCODE                     VARCHAR2(1000),
  CODIGO_EMPRESA_LOCAL           NUMBER(5),
  CODIGO_INDICE                  NUMBER(5)
);
CREATE INDEX VELDA_FIN.IX_TITULO_PAGAR_MODALIDADE ON VELDA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);

-- Items of the electronic-payment (PagFor) files; RETORNO null while the bank has not answered.
CREATE TABLE VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (
  ID_ITEM_PAGAMENTO_ELETRONICO NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  RETORNO                    VARCHAR2(10),
  -- The modality the item pays ("O" paid, "R" rejected in RETORNO).
  ID_TITULO_PAGAR_MODALIDADE NUMBER(10)
);
CREATE INDEX VELDA_FIN.IX_ITEM_PAGAMENTO_ELETRONICO ON VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);

-- Bank movements and the write-off types of payments.
CREATE TABLE VELDA_FIN.MOVIMENTO_BANCARIO (
  SEQUENCIAL_MOVIMENTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  ESPECIE                    VARCHAR2(10),
  DOCUMENTO                  VARCHAR2(60),
  DATA                       DATE,
  VALOR                      NUMBER(15,2),
  -- A receivables settlement's credit (ORIGEM "R"): its history, movement species and company.
  SEQUENCIAL_COBRANCA        NUMBER(10),
  CODIGO_OBJETO_CUSTO        NUMBER(10),
  CODIGO_EMPENHO             NUMBER(10),
  CODIGO_HISTORICO           NUMBER(10),
  CODIGO_ESPECIE_MOVIMENTO   VARCHAR2(10),
  COMPLEMENTO                VARCHAR2(200),
  NOMINAL                    VARCHAR2(100),
  DATA_CONCILIACAO           DATE,
  ORIGEM                     VARCHAR2(1),
  USUARIO_ESTORNO            VARCHAR2(30),
  JUSTIFICATIVA_ESTORNO      VARCHAR2(200),
  DATA_ESTORNO               DATE,
  CODIGO_EMPRESA             NUMBER(5),
  -- "C" once reconciled with the bank statement; who entered it.
  SITUACAO                   VARCHAR2(1),
  USUARIO                    VARCHAR2(30),
  CONSTRAINT PK_MOVIMENTO_BANCARIO PRIMARY KEY (SEQUENCIAL_MOVIMENTO)
);
CREATE TABLE VELDA_FIN.TIPO_BAIXA (
  CODIGO_TIPO_BAIXA  NUMBER(5) NOT NULL,
  DESCRICAO          VARCHAR2(60),
  PAGAR              NUMBER(1),
  TIPO               VARCHAR2(1),
  -- Receiving types (RECEBER 1): their default current account and bank history, and whether the
  -- settlement may change them.
  RECEBER            NUMBER(1) DEFAULT 0,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  PERMITE_ALTERAR_CONTA      NUMBER(1) DEFAULT 1,
  CODIGO_HISTORICO_BANCARIO  NUMBER(10),
  PERMITE_ALTERAR_HISTORICO  NUMBER(1) DEFAULT 1,
  -- 2: a conversion made with this type moves the title's commission to its destination titles.
  GERAR_ESTORNO_COMISSAO     NUMBER(1),
  CONSTRAINT PK_TIPO_BAIXA PRIMARY KEY (CODIGO_TIPO_BAIXA)
);
-- The settlement types a billing species refuses.
CREATE TABLE VELDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (
  CODIGO_TIPO_BAIXA    NUMBER(5) NOT NULL,
  ID_ESPECIE_COBRANCA  NUMBER(10) NOT NULL
);
-- The settlement types each database user may use (PKG_TIPO_BAIXA.PERMISSAO_USUARIO).
CREATE TABLE VELDA_FIN.TIPO_BAIXA_USUARIO (
  CODIGO_TIPO_BAIXA  NUMBER(5) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_TIPO_BAIXA_USUARIO PRIMARY KEY (CODIGO_TIPO_BAIXA, USUARIO)
);
-- The current accounts a settlement type may credit (PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE).
CREATE TABLE VELDA_FIN.TIPO_BAIXA_CONTA_CORRENTE (
  CODIGO_TIPO_BAIXA          NUMBER(5) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL,
  CONSTRAINT PK_TIPO_BAIXA_CONTA_CORRENTE PRIMARY KEY (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE)
);
-- Receivable titles still open: not settled (DATA_BAIXA empty) and an open value above 0 (the value
-- less what was received and the gross of the settlement rows, as PKG_TITULO_RECEBER.VALOR_ABERTO). A
-- title settled in part stays listed for what it still owes; the settlement that brings its open value
-- to 0 (or below) takes it off the list. A single-title settlement of no amount (a full goods return's,
-- which proposes zero amounts) settles the title whole.
CREATE VIEW VELDA_FIN.V_TITULO_RECEBER_ABERTO AS
  SELECT A.* FROM (
  SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE,
         T.CODIGO_REPRESENTANTE, T.CODIGO_ESPECIE, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, C.RAZAO_SOCIAL DESCRICAO,
         T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO,
         VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,
         CASE WHEN TRUNC(SYSDATE) > TRUNC(T.DATA_VENCIMENTO) THEN TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO) ELSE 0 END DIAS_ATRASO,
         T.DATA_DESCONTO, NVL(T.DESCONTO, 0) DESCONTO, NVL(T.ABATIMENTO, 0) ABATIMENTO, 0 ACRESCIMO1, 0 DESCONTO1,
         T.ID_ESPECIE_COBRANCA
    FROM VELDA_FIN.TITULO_RECEBER T
    LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
   WHERE T.DATA_BAIXA IS NULL
     AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.RECEBIMENTO_FATURA F
                      WHERE F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                        AND NVL(F.VALOR_BRUTO, 0) = 0 AND NVL(F.VALOR_LIQUIDO, 0) = 0)) A
   WHERE A.VALOR_ABERTO > 0;
-- Settlement transactions of payable titles, their settlement types and the receivable settlements a
-- payable one compensated.
CREATE TABLE VELDA_FIN.TRANSACAO_TITULO_PAGAR (
  ID_TRANSACAO_TITULO_PAGAR  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  ID_TRANSACAO               NUMBER(10),
  CONSTRAINT PK_TRANSACAO_TITULO_PAGAR PRIMARY KEY (ID_TRANSACAO_TITULO_PAGAR)
);
CREATE TABLE VELDA_FIN.TRANSACAO_RECEBER_PAGAR (
  ID_TRANSACAO_TITULO_PAGAR      NUMBER(10) NOT NULL,
  SEQUENCIAL_RECEBIMENTO_FATURA  NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_FIN.TRANSACAO_TIPO_BAIXA (
  ID_TRANSACAO       NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA  NUMBER(5) NOT NULL
);
-- Payments of a payable title (and of the invoices that group titles).
CREATE TABLE VELDA_FIN.PAGAMENTO_TITULO (
  SEQUENCIAL_PAGAMENTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  DATA                       DATE,
  VALOR                      NUMBER(15,2),
  CODIGO_TIPO_BAIXA          NUMBER(5),
  SEQUENCIAL_MOVIMENTO       NUMBER(10),
  -- The payment history of the title editor: charges, deductions, net and gross amounts, the currency
  -- paid in with its quote, the note, who entered it and when.
  ACRESCIMO1                 NUMBER(15,2),
  ACRESCIMO2                 NUMBER(15,2),
  DESCONTO1                  NUMBER(15,2),
  DESCONTO2                  NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  VALOR_BRUTO                NUMBER(15,2),
  MOEDA_PAGAMENTO            NUMBER(5),
  VALOR_COTACAO              NUMBER(15,6),
  OBSERVACAO                 VARCHAR2(500),
  USUARIO                    VARCHAR2(30),
  DATA_CRIACAO               DATE,
  ORIGEM_LANCAMENTO          VARCHAR2(3),
  -- The payment modality the payment settled, when it came through one.
  ID_TITULO_PAGAR_MODALIDADE NUMBER(10),
  CONSTRAINT PK_PAGAMENTO_TITULO PRIMARY KEY (SEQUENCIAL_PAGAMENTO)
);
-- A reversal of payments: the movement it reversed and the one it generated, its titles' rows.
CREATE TABLE VELDA_FIN.ESTORNO_PAGAMENTO (
  ID_ESTORNO_PAGAMENTO       NUMBER(10) NOT NULL,
  ID_MOVIMENTO_ESTORNADO     NUMBER(10),
  ID_MOVIMENTO_GERADO        NUMBER(10),
  DATA                       DATE,
  USUARIO_CRIACAO            VARCHAR2(30),
  DATA_CRIACAO               DATE,
  CONSTRAINT PK_ESTORNO_PAGAMENTO PRIMARY KEY (ID_ESTORNO_PAGAMENTO)
);
CREATE TABLE VELDA_FIN.ESTORNO_PAGAMENTO_TITULO (
  ID_ESTORNO_PAGAMENTO_TITULO NUMBER(10) NOT NULL,
  ID_ESTORNO_PAGAMENTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA          NUMBER(5),
  ACRESCIMO1                 NUMBER(15,2),
  ACRESCIMO2                 NUMBER(15,2),
  DESCONTO1                  NUMBER(15,2),
  DESCONTO2                  NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  VALOR_BRUTO                NUMBER(15,2),
  MOEDA_PAGAMENTO            NUMBER(5),
  VALOR_COTACAO              NUMBER(15,6),
  USUARIO                    VARCHAR2(30),
  CONSTRAINT PK_ESTORNO_PAGAMENTO_TITULO PRIMARY KEY (ID_ESTORNO_PAGAMENTO_TITULO)
);
CREATE INDEX VELDA_FIN.IX_PAGAMENTO_TITULO ON VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);
CREATE TABLE VELDA_FIN.PAGAMENTO_FATURA (
  SEQUENCIAL_PAGAMENTO_FATURA NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  DATA                       DATE,
  VALOR                      NUMBER(15,2),
  CODIGO_TIPO_BAIXA          NUMBER(5),
  -- The invoice title it was paid with (species and number), its amounts and who entered it.
  CODIGO_ESPECIE             VARCHAR2(10),
  NUMERO_TITULO              VARCHAR2(30),
  ACRESCIMO1                 NUMBER(15,2),
  ACRESCIMO2                 NUMBER(15,2),
  DESCONTO1                  NUMBER(15,2),
  DESCONTO2                  NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  VALOR_BRUTO                NUMBER(15,2),
  OBSERVACAO                 VARCHAR2(500),
  USUARIO                    VARCHAR2(30),
  DATA_CRIACAO               DATE,
  ORIGEM_LANCAMENTO          VARCHAR2(3),
  CONSTRAINT PK_PAGAMENTO_FATURA PRIMARY KEY (SEQUENCIAL_PAGAMENTO_FATURA)
);
CREATE INDEX VELDA_FIN.IX_PAGAMENTO_FATURA ON VELDA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR);

-- The title species each database user may use.
CREATE TABLE VELDA_FIN.ESPECIE_TITULO_USUARIO (
  ID_ESPECIE_TITULO  NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_ESPECIE_TITULO_USUARIO PRIMARY KEY (ID_ESPECIE_TITULO, USUARIO)
);

-- Exchange contracts of foreign-currency titles.
CREATE TABLE VELDA_FIN.CONTRATO_CAMBIO (
  ID_CONTRATO_CAMBIO         NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10),
  NUMERO_CONTRATO            VARCHAR2(30),
  VALOR_CAMBIO               NUMBER(15,6),
  CONSTRAINT PK_CONTRATO_CAMBIO PRIMARY KEY (ID_CONTRATO_CAMBIO)
);
CREATE INDEX VELDA_FIN.IX_CONTRATO_CAMBIO_TITULO ON VELDA_FIN.CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);

-- The bank account through which an entity pays a favoured entity.
CREATE TABLE VELDA_FIN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10) NOT NULL,
  ID_ENTIDADE                NUMBER(10),
  ID_ENTIDADE_FAVORECIDO     NUMBER(10),
  TIPO_PESSOA                VARCHAR2(1),
  CPF_CNPJ                   VARCHAR2(20),
  CODIGO_BANCO               NUMBER(5),
  AGENCIA                    VARCHAR2(10),
  DIGITO_AGENCIA             VARCHAR2(2),
  CONTA_CORRENTE             VARCHAR2(20),
  DIGITO_CONTA               VARCHAR2(2),
  -- 1 while the account is in use.
  ATIVA                      NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_CONTA_CORRENTE_ENTIDADE PRIMARY KEY (ID_CONTA_CORRENTE_ENTIDADE)
);

-- Contracts titles of origin "T" belong to, and their kinds ("FO", "DP", "CG" pay suppliers).
CREATE TABLE VELDA_FIN.TIPO_CONTRATO (
  ID_TIPO_CONTRATO   NUMBER(10) NOT NULL,
  DESCRICAO          VARCHAR2(60),
  TIPO               VARCHAR2(2),
  -- The supplier of the titles of a type's contracts that name none of their own.
  CODIGO_FORNECEDOR_TIT  NUMBER(10),
  CONSTRAINT PK_TIPO_CONTRATO PRIMARY KEY (ID_TIPO_CONTRATO)
);
CREATE TABLE VELDA_FIN.CONTRATO (
  ID_CONTRATO        NUMBER(10) NOT NULL,
  ID_TIPO_CONTRATO   NUMBER(10),
  CODIGO_FORNECEDOR  NUMBER(10),
  DESCRICAO          VARCHAR2(250),
  CODIGO_EMPRESA     NUMBER(5),
  DATA_EMISSAO       DATE,
  DATA_VENCIMENTO    DATE,
  VALOR              NUMBER(15,2),
  CONSTRAINT PK_CONTRATO PRIMARY KEY (ID_CONTRATO)
);

-- Occurrence types of payable titles: whether one takes a complement and of which kind (D a date, C a
-- text proposed from the title, V none, others free text), and whether it changes the title; those
-- that change the abatement carry its value as a number.
CREATE TABLE VELDA_FIN.OCORRENCIA_PAGAR (
  ID_OCORRENCIA_PAGAR  NUMBER(5) NOT NULL,
  DESCRICAO            VARCHAR2(60),
  COMPLEMENTO          NUMBER(1),
  TIPO_COMPLEMENTO     VARCHAR2(1),
  CAMPO_MODIFICACAO    VARCHAR2(1),
  TIPO_MODIFICACAO     VARCHAR2(1),
  ATUALIZA_TITULO      NUMBER(1),
  CONSTRAINT PK_OCORRENCIA_PAGAR PRIMARY KEY (ID_OCORRENCIA_PAGAR)
);
-- The occurrence types a user may record.
CREATE TABLE VELDA_FIN.OCORRENCIA_PAGAR_USUARIO (
  ID_OCORRENCIA_PAGAR  NUMBER(5) NOT NULL,
  USUARIO              VARCHAR2(30) NOT NULL
);
-- The occurrences of a title, in the order they were created. ORIGEM "A" with an incoming invoice marks
-- those the fixed-day due-date rule generated.
CREATE TABLE VELDA_FIN.HISTORICO_OCORRENCIA (
  ID_HISTORICO_OCORRENCIA    NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  ID_OCORRENCIA_PAGAR        NUMBER(5),
  COMPLEMENTO                VARCHAR2(60),
  DATA                       DATE,
  USUARIO                    VARCHAR2(30),
  OBSERVACAO                 VARCHAR2(1024),
  DATA_CRIACAO               DATE,
  ORIGEM                     VARCHAR2(1),
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10)
);
CREATE SEQUENCE VELDA_FIN.SQ_HISTORICO_OCORRENCIA START WITH 100000 INCREMENT BY 1 NOCACHE;
-- The logistics occurrences that recorded an occurrence of a payable title.
CREATE TABLE VELDA_FIN.OCORRENCIA_LOGISTICA (
  ID_OCORRENCIA_LOGISTICA  NUMBER(10) NOT NULL,
  ID_HISTORICO_OCORRENCIA  NUMBER(10),
  CONSTRAINT PK_OCORRENCIA_LOGISTICA PRIMARY KEY (ID_OCORRENCIA_LOGISTICA)
);
CREATE INDEX VELDA_FIN.IX_HISTORICO_OCORRENCIA ON VELDA_FIN.HISTORICO_OCORRENCIA (SEQUENCIAL_TITULO_PAGAR);

-- Collection places a company may receive titles at.
CREATE TABLE VELDA_FIN.PARAMETRO_LOCAL_COBRANCA (
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  CODIGO_EMPRESA_LOCAL  NUMBER(5) NOT NULL,
  -- The database user the collection place is proposed to.
  USUARIO               VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_PARAMETRO_LOCAL_COBRANCA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, USUARIO)
);

-- Payable titles as the cheque request prints them.
CREATE VIEW VELDA_FIN.V_TITULO_PAGAR AS
  SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.CODIGO_FORNECEDOR,
         F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
         T.MORA_DIARIA, T.DESCONTO, T.OBSERVACAO, T.CODIGO_CLIENTE, T.DATA_VENCIMENTO_ORIGINAL,
         T.DATA_BAIXA, T.MULTA, T.TIPO_DESCONTO, T.DESCONTO_DIARIO, T.ABATIMENTO, T.VALOR_JUROS,
         VELDA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO
    FROM VELDA_FIN.TITULO_PAGAR T
    LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR;

-- The cost lines (cost objects and values) a payable title is apportioned to.
CREATE TABLE VELDA_FIN.CUSTO_TITULO_PAGAR (
  ID_CUSTO_TITULO_PAGAR      NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  CODIGO_OBJETO_CUSTO        NUMBER(10),
  VALOR                      NUMBER(15,2),
  CODIGO_EMPENHO             NUMBER(10),
  -- Where the line came from; 'A' keeps its commitment and cost object fixed in the line form.
  ORIGEM                     VARCHAR2(1),
  OBSERVACAO                 VARCHAR2(500),
  -- The accounting history (VELDA_FIS.HISTORICO).
  ID_HISTORICO               NUMBER(10)
);
CREATE SEQUENCE VELDA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 100000 INCREMENT BY 1 NOCACHE;

-- Files attached to a payable title: the name without folder and the bytes.
CREATE TABLE VELDA_FIN.TITULO_PAGAR_ANEXOS (
  ID_TITULO_PAGAR_ANEXOS   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(250),
  NOME_ARQUIVO             VARCHAR2(250),
  ARQUIVO                  BLOB,
  CONSTRAINT PK_TITULO_PAGAR_ANEXOS PRIMARY KEY (ID_TITULO_PAGAR_ANEXOS)
);
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 100000 INCREMENT BY 1 NOCACHE;
CREATE INDEX VELDA_FIN.IX_CUSTO_TITULO_PAGAR ON VELDA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);

-- The settlement screen's proposed settlements, one row per title being settled, named without its
-- schema by the screens: each session's own rows.
CREATE GLOBAL TEMPORARY TABLE VELDA_FIN.WORK_RECEBIMENTO (
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
  SEQUENCIAL_CHEQUE_PRE          NUMBER,
  SEQUENCIAL_TITULO_RECEBER      NUMBER,
  CONTA_ACRESCIMO1               NUMBER,
  CODIGO_TIPO_BAIXA              NUMBER(5),
  VALOR_BRUTO                    NUMBER(12,2),
  VALOR_LIQUIDO                  NUMBER(12,2),
  ACRESCIMO1                     NUMBER(8,2),
  ACRESCIMO2                     NUMBER(8,2),
  DESCONTO1                      NUMBER(8,2),
  DESCONTO2                      NUMBER(8,2),
  DATA                           DATE,
  CONTA_ACRESCIMO2               NUMBER,
  CONTA_DESCONTO1                NUMBER,
  CONTA_DESCONTO2                NUMBER,
  OBSERVACAO                     VARCHAR2(512)
) ON COMMIT PRESERVE ROWS;

-- The receivables settlement by bank: the bank histories and movement species of a credit, the
-- settlement rows of a movement's titles and of post-dated cheques, and the receipts a promissory
-- note stands for.
CREATE SEQUENCE VELDA_FIN.SQ_MOVIMENTO_BANCARIO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.ESPECIE_MOVIMENTO (
  CODIGO_ESPECIE_MOVIMENTO  VARCHAR2(10) NOT NULL,
  DESCRICAO                 VARCHAR2(60),
  -- "C" credit, "D" debit.
  TIPO                      VARCHAR2(1),
  CONSTRAINT PK_ESPECIE_MOVIMENTO PRIMARY KEY (CODIGO_ESPECIE_MOVIMENTO)
);
CREATE TABLE VELDA_FIN.HISTORICO_BANCARIO (
  CODIGO_HISTORICO_BANCARIO  NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(60),
  CODIGO_ESPECIE_MOVIMENTO   VARCHAR2(10),
  PERMITE_ALTERAR_ESPECIE    NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_HISTORICO_BANCARIO PRIMARY KEY (CODIGO_HISTORICO_BANCARIO)
);
CREATE SEQUENCE VELDA_FIN.SQ_RECEBIMENTO_TITULO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.RECEBIMENTO_TITULO (
  ID_RECEBIMENTO_TITULO          NUMBER(10) NOT NULL,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA              NUMBER(5),
  VALOR_BRUTO                    NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  DATA                           DATE,
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10),
  -- The currency received in with its quote, who entered the receipt and when.
  MOEDA_RECEBIMENTO              NUMBER(5),
  VALOR_COTACAO                  NUMBER(15,6),
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  CONSTRAINT PK_RECEBIMENTO_TITULO PRIMARY KEY (ID_RECEBIMENTO_TITULO)
);
CREATE INDEX VELDA_FIN.IX_RECEBIMENTO_TITULO_MOV ON VELDA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO);
CREATE INDEX VELDA_FIN.IX_RECEBIMENTO_TITULO_TIT ON VELDA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE VELDA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (
  ID_RECEBIMENTO_TITULO_CHEQUE   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA              NUMBER(5),
  VALOR_BRUTO                    NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  DATA                           DATE,
  CONTA_ACRESCIMO1               NUMBER(10),
  CONTA_ACRESCIMO2               NUMBER(10),
  CONTA_DESCONTO1                NUMBER(10),
  CONTA_DESCONTO2                NUMBER(10),
  -- The currency received in, who entered the receipt and when.
  MOEDA_RECEBIMENTO              NUMBER(5),
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  CONSTRAINT PK_RECEBIMENTO_TITULO_CHEQUE PRIMARY KEY (ID_RECEBIMENTO_TITULO_CHEQUE)
);
CREATE INDEX VELDA_FIN.IX_RECEBIMENTO_TITULO_CHEQUE ON VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE (SEQUENCIAL_TITULO_RECEBER);
-- Which cheques paid which cheque settlement rows.
CREATE SEQUENCE VELDA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_FIN.LINK_RECEBIMENTO_CHEQUE (
  ID_RECEBIMENTO_TITULO_CHEQUE  NUMBER(10) NOT NULL,
  SEQUENCIAL_CHEQUE_PRE         NUMBER(10) NOT NULL,
  ID_LINK_RECEBIMENTO_CHEQUE    NUMBER(10)
);
-- The receipts (of a movement) a promissory note's title stands for.
CREATE TABLE VELDA_FIN.LINK_RECEBIMENTO_NOTA (
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_TITULO      NUMBER(10) NOT NULL
);
-- Post-dated cheques as the settlement lists them: what of each is already settled.
-- NUMERO_CONTA and VENCIMENTO name the drawer's account and the due date as the cheque dialog edits them.
CREATE VIEW VELDA_FIN.V_CHEQUE_PRE AS
  SELECT CH.*, E.DESCRICAO DESCRICAO_ESPECIE,
         CASE WHEN CH.DATA_BAIXA IS NULL THEN 0 ELSE CH.VALOR END VALOR_BAIXADO,
         CH.CONTA NUMERO_CONTA, CH.DATA_VENCIMENTO VENCIMENTO, B.NOME BANCO, EM.DESCRICAO EMPENHO, C.RAZAO_SOCIAL CLIENTE
    FROM VELDA_FIN.CHEQUE_PRE CH
    LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = CH.SEQUENCIAL_ESPECIE_TITULO
    LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = CH.CODIGO_BANCO
    LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CH.CODIGO_EMPENHO
    LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE;

-- Electronic payments of payable titles and the history of their cancellations.
CREATE TABLE VELDA_FIN.PAGAMENTO_ELETRONICO (
  ID_PAGAMENTO_ELETRONICO    NUMBER(10) NOT NULL,
  NUMERO_PAGAMENTO           VARCHAR2(30),
  CONSTRAINT PK_PAGAMENTO_ELETRONICO PRIMARY KEY (ID_PAGAMENTO_ELETRONICO)
);
CREATE TABLE VELDA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
  SEQUENCIAL_PAGAMENTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  ID_PAGAMENTO_ELETRONICO    NUMBER(10),
  DATA_PAGAMENTO             DATE,
  ID_TITULO_PAGAR_MODALIDADE NUMBER(10),
  MODALIDADE_PAGAMENTO       VARCHAR2(100),
  RETORNO                    VARCHAR2(1),
  DATA_BAIXA                 DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30),
  DATA_CANCELAMENTO          DATE
);
-- Cancelled settlements (TIPO "P": of a payable title, ID_DOCUMENTO its key).
CREATE TABLE VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
  ID_HISTORICO_CANCELAMENTO  NUMBER(10) NOT NULL,
  TIPO                       VARCHAR2(1),
  ID_DOCUMENTO               NUMBER(10),
  DATA_CRIACAO               DATE,
  DATA                       DATE,
  USUARIO                    VARCHAR2(30),
  VALOR                      NUMBER(15,2),
  CONSTRAINT PK_HISTORICO_CANCELAMENTO_LIQ PRIMARY KEY (ID_HISTORICO_CANCELAMENTO)
);
-- Cancelled settlements of receivable titles (TIPO "R", ID_DOCUMENTO the title's key).
CREATE VIEW VELDA_FIN.V_CANCELAMENTO_TIT_RECEBER AS
  SELECT H.ID_DOCUMENTO SEQUENCIAL_TITULO_RECEBER, H.DATA_CRIACAO DATA_CANCELAMENTO, H.USUARIO, H.DATA DATA_BAIXA, H.VALOR
    FROM VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H
   WHERE H.TIPO = 'R';
-- The settlement transaction each cheque receipt was made with.
CREATE TABLE VELDA_FIN.TRANSACAO_BAIXAS_EFETUADAS (
  ID_TRANSACAO                  NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_TITULO_CHEQUE  NUMBER(10) NOT NULL
);
-- What of an exchange contract an invoice receipt settled, at its conversion rate.
CREATE TABLE VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO (
  ID_MOVIMENTO_CONTRATO_CAMBIO   NUMBER(10) NOT NULL,
  ID_CONTRATO_CAMBIO             NUMBER(10),
  SEQUENCIAL_RECEBIMENTO_FATURA  NUMBER(10),
  VALOR                          NUMBER(15,2),
  TAXA_CONVERSAO                 NUMBER(15,6),
  CONSTRAINT PK_MOVIMENTO_CONTRATO_CAMBIO PRIMARY KEY (ID_MOVIMENTO_CONTRATO_CAMBIO)
);
CREATE INDEX VELDA_FIN.IX_MOVIMENTO_CONTRATO_FATURA ON VELDA_FIN.MOVIMENTO_CONTRATO_CAMBIO (SEQUENCIAL_RECEBIMENTO_FATURA);
-- Factoring companies titles are negotiated with.
CREATE TABLE VELDA_FIN.FACTORING (
  CODIGO_FACTORING  NUMBER(10) NOT NULL,
  NOME              VARCHAR2(100),
  CONSTRAINT PK_FACTORING PRIMARY KEY (CODIGO_FACTORING)
);
-- A bordero: titles negotiated with a bank (agency, account, financial product) or a factoring company,
-- its portfolio, rates and amounts.
CREATE TABLE VELDA_FIN.BORDERO (
  SEQUENCIAL_BORDERO         NUMBER(10) NOT NULL,
  CODIGO_EMPRESA             NUMBER(5),
  CODIGO_EMPRESA_COLIGADA    NUMBER(5),
  SEQUENCIAL_AGENCIA         NUMBER(10),
  CODIGO_BANCO               NUMBER(5),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  ID_PRODUTO_FINANCEIRO      NUMBER(10),
  CODIGO_FACTORING           NUMBER(10),
  CODIGO_CARTEIRA            VARCHAR2(10),
  CODIGO_REPRESENTANTE       NUMBER(10),
  DATA                       DATE,
  TAXA                       NUMBER(15,4),
  CUSTO_REGISTRO             NUMBER(15,2),
  VALOR_BRUTO                NUMBER(15,2),
  VALOR_JUROS                NUMBER(15,2),
  VALOR_TARIFA               NUMBER(15,2),
  RECOMPRA                   NUMBER(15,2),
  OUTRAS_TAXAS               NUMBER(15,2),
  VALOR_LIQUIDO              NUMBER(15,2),
  CONSTRAINT PK_BORDERO PRIMARY KEY (SEQUENCIAL_BORDERO)
);
-- Titles settled with an advance title (settlement type "compensation"): what of the advance each took.
CREATE TABLE VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
  ID_PAGAMENTO_TIT_COM_ADIANT NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ADIANTAMENTO NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR          NUMBER(10),
  VALOR_PAGO                 NUMBER(15,2),
  CONSTRAINT PK_PAGAMENTO_TIT_COM_ADIANT PRIMARY KEY (ID_PAGAMENTO_TIT_COM_ADIANT)
);

-- Follow-up comments of a receivable title (collection), newest first on the title's screen.
CREATE TABLE VELDA_FIN.COMENTARIO_TITULO_RECEBER (
  ID_COMENTARIO_TITULO_RECEBER  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10),
  DATA_OCORRENCIA               DATE,
  DATA_PROX_OCORRENCIA          DATE,
  COMENTARIO                    VARCHAR2(4000),
  USUARIO                       VARCHAR2(30),
  ID_OCORRENCIA_TITULO_RECEBER  NUMBER(10),
  SEQUENCIAL_CHEQUE_PRE         NUMBER(10),
  CONSTRAINT PK_COMENTARIO_TITULO_RECEBER PRIMARY KEY (ID_COMENTARIO_TITULO_RECEBER)
);
CREATE SEQUENCE VELDA_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 1 INCREMENT BY 1 NOCACHE;

-- Observation lines of a receivable title: printed on its trade bill and, for the cooperative, as the
-- note line of its pre-printed slip.
CREATE TABLE VELDA_FIN.TITULO_RECEBER_OBSERVACAO (
  -- The key of the rows kept on the title's screen (VELDA_FIN.SQ_TITULO_RECEBER_OBSERVACAO).
  ID_TITULO_RECEBER_OBSERVACAO  NUMBER(10),
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  OBSERVACAO1                VARCHAR2(100),
  OBSERVACAO2                VARCHAR2(100),
  OBSERVACAO3                VARCHAR2(100),
  OBSERVACAO4                NUMBER(15,2)
);
CREATE SEQUENCE VELDA_FIN.SQ_TITULO_RECEBER_OBSERVACAO START WITH 1 INCREMENT BY 1 NOCACHE;

-- A point-of-sale sale, linked to the titles it generated and to the rural property it was made for.
CREATE TABLE VELDA_FIN.VENDA_PDV (
  SEQUENCIAL_VENDA_PDV       NUMBER(10) NOT NULL,
  ID_PROPRIEDADE_RURAL       NUMBER(10),
  CONSTRAINT PK_VENDA_PDV PRIMARY KEY (SEQUENCIAL_VENDA_PDV)
);

-- Credit-bureau items; a slip made for an item is kept on it.
CREATE TABLE VELDA_FIN.SERASA_PEFIN_ITEM (
  ID_SERASA_PEFIN_ITEM       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10),
  BOLETO_IMPRESSO            BLOB,
  NOME_ARQUIVO               VARCHAR2(200),
  LINHA_DIGITAVEL            VARCHAR2(60),
  LINHA_INSTRUCAO_1          VARCHAR2(70),
  LINHA_INSTRUCAO_2          VARCHAR2(70),
  LINHA_INSTRUCAO_3          VARCHAR2(70),
  LINHA_INSTRUCAO_4          VARCHAR2(70),
  LINHA_INSTRUCAO_5          VARCHAR2(70),
  LINHA_INSTRUCAO_6          VARCHAR2(70),
  LINHA_INSTRUCAO_7          VARCHAR2(70),
  LINHA_INSTRUCAO_8          VARCHAR2(70),
  LOCAL_PAGAMENTO            VARCHAR2(70),
  -- The communication the item belongs to and the slip's data; the title made for the slip while it is
  -- generated (SEQUENCIAL_TITULO_GERADO, removed afterwards).
  ID_SERASA_PEFIN            NUMBER(10),
  CODIGO_EMPRESA             NUMBER(5),
  DATA_EMISSAO               DATE,
  DATA_VENCIMENTO            DATE,
  DATA_BASE                  DATE,
  VALOR_BOLETO               NUMBER(15,2),
  ID_ESPECIE_COBRANCA        NUMBER(10),
  SEQUENCIAL_TITULO_GERADO   NUMBER(10),
  NUMERO_TITULO              VARCHAR2(30),
  NUMERO_TITULO_BANCO        VARCHAR2(30),
  CONSTRAINT PK_SERASA_PEFIN_ITEM PRIMARY KEY (ID_SERASA_PEFIN_ITEM)
);
-- The titles a credit-bureau item stands for.
CREATE TABLE VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (
  ID_SERASA_PEFIN_ITEM       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  CONSTRAINT PK_SERASA_PEFIN_ITEM_DOCUMENTO PRIMARY KEY (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)
);
CREATE INDEX VELDA_FIN.IX_SERASA_PEFIN_DOC_TITULO ON VELDA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (SEQUENCIAL_TITULO_RECEBER);
-- Credit-bureau communications (TIPO_COMUNICACAO "B": with a bank slip); closed when sent.
CREATE TABLE VELDA_FIN.SERASA_PEFIN (
  ID_SERASA_PEFIN     NUMBER(10) NOT NULL,
  TIPO_COMUNICACAO    VARCHAR2(1),
  NUMERO_REMESSA      NUMBER(10),
  DATA_FECHAMENTO     DATE,
  USUARIO_FECHAMENTO  VARCHAR2(30),
  CONSTRAINT PK_SERASA_PEFIN PRIMARY KEY (ID_SERASA_PEFIN)
);
