-- VELDA_MAT: materials, stock and the notes that move them.

CREATE TABLE VELDA_MAT.ESTADO (
  UF           VARCHAR2(2) NOT NULL,
  NOME         VARCHAR2(60),
  CODIGO_IBGE  NUMBER(5),
  CODIGO_REGIAO_UF  VARCHAR2(10),
  -- ---- Electronic-document manager (e-Doc) ----
  -- The state's UTC offset appended to event dates ("-04:00").
  FUSO_HORARIO  VARCHAR2(10),
  CODIGO_ORGAO_SEFAZ       NUMBER(3),
  CONSTRAINT PK_ESTADO PRIMARY KEY (UF)
);

CREATE TABLE VELDA_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  NOTA_SAIDA             NUMBER(10),
  SERIE                  VARCHAR2(3),
  DATA_EMISSAO           DATE,
  ID_NOTA_FISCAL         NUMBER(10),
  -- ---- Sales orders ----
  SEQUENCIAL_PEDIDO      NUMBER(10),
  SITUACAO               VARCHAR2(1),
  ESPECIE                VARCHAR2(10),
  CODIGO_MODELO_DOCUMENTO  VARCHAR2(2),
  -- Notes of a loading list and their observation texts.
  SEQUENCIAL_ROMANEIO    NUMBER(10),
  OBSERVACOES_CORPO      VARCHAR2(4000),
  SQ_PEDIDO_REMESSA_CONTA_ORDEM  NUMBER(10),
  SEQUENCIAL_PEDIDO_FATURADO  NUMBER(10),
  CODIGO_CLIENTE         NUMBER(10),
  ORIGEM                 VARCHAR2(1),
  DATA_SAIDA             DATE,
  -- NF-e TXT import files: the outgoing notes' totals, transport and texts the file writes, and each
  -- note's last generated text (one row per note).
  TOTAL_PRODUTOS         NUMBER(15,2),
  VALOR_TOTAL            NUMBER(15,2),
  QUANTIDADE_VOLUMES     NUMBER(10),
  ESPECIE_VOLUMES        VARCHAR2(20),
  MARCA                  VARCHAR2(20),
  PESO_LIQUIDO           NUMBER(15,3),
  PESO_BRUTO             NUMBER(15,3),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  TIPO_FRETE             VARCHAR2(1),
  FRETE                  NUMBER(15,2),
  OBSERVACOES            VARCHAR2(2000),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  SELO_FISCAL            VARCHAR2(20),
  ALIQUOTA_FRETE         NUMBER(7,2),
  OBSERVACOES_ADICIONAIS  VARCHAR2(2000),
  DESPESAS_ACESSORIAS    NUMBER(15,2),
  DESCONTO_VALOR         NUMBER(15,2),
  VALOR_IPI              NUMBER(15,2),
  SEQUENCIAL_PROPRIEDADE_RURAL  NUMBER(10),
  -- Invoiced notes: what the invoiced-notes list shows and the print layouts write back.
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  SELO_FISCAL_NUMERO     VARCHAR2(10),
  SELO_FISCAL_DIGITO     VARCHAR2(2),
  SELO_FISCAL_SERIE      VARCHAR2(5),
  OBSERVACOES_LIVROS_FISCAIS  VARCHAR2(200),
  CODIGO_FORNECEDOR      NUMBER(10),
  DESCONTO               NUMBER(15,2),
  PRORROGACAO_VENCIMENTO  NUMBER(5),
  VALOR_ICMS_FRETE       NUMBER(15,2),
  SEQUENCIAL_LANCAMENTO  NUMBER(10),
  -- Stand-alone (typed) notes: the columns their screen reads and writes.
  SEQUENCIAL_TIPO_TRANSFERENCIA  NUMBER(10),
  NUMERO_LIVROS          NUMBER(10),
  CODIGO_EMPRESA_ORIGEM  NUMBER(5),
  SEQUENCIAL_DISPLAY     NUMBER(10),
  DATA_CANCELAMENTO      DATE,
  USUARIO_CANCELAMENTO   VARCHAR2(30),
  PLACA_VEICULO          VARCHAR2(10),
  ID_PROPRIEDADE_RURAL   NUMBER(10),
  NOTA_MANUAL            NUMBER(1),
  ID_ESPECIE_COBRANCA    NUMBER(10),
  UF                     VARCHAR2(2),
  NUMERO_COMPLEMENTO     NUMBER(10),
  CODIGO_INDICE          NUMBER(5),
  UF_PLACA               VARCHAR2(2),
  ID_NOTA_FISCAL_REFERENCIA  NUMBER(10),
  SEQUENCIAL_PDV         NUMBER(10),
  NUMERO_CUPOM_FISCAL    NUMBER(10),
  DATA_EMISSAO_CUPOM_FISCAL  DATE,
  CHAVE_ACESSO_NFE       VARCHAR2(44),
  CODIGO_ATIVIDADE_SERVICO  VARCHAR2(20),
  ID_PESAGEM             NUMBER(10),
  FINALIDADE_EMISSAO     VARCHAR2(1),
  SEQUENCIAL_PORTO       NUMBER(10),
  VALOR_ICMS_ST          NUMBER(15,2),
  ID_CUPOM               NUMBER(10),
  SEQUENCIAL_PONTO_VENDA  NUMBER(10),
  -- Monophasic fuel ICMS subject to retention, summed from the items by the note detail.
  VICMSMONORETEN         NUMBER(15,2),
  -- The fiscal-notes register: the hand-written book observation and the integration lock.
  OBSERVACAO_MANUAL_LIVRO VARCHAR2(2000),
  BLOQUEIA_INTEGRACAO    NUMBER(1),
  -- The state the goods go to (an interstate trip when it differs from UF).
  UF_DEST                VARCHAR2(2),
  CONSTRAINT PK_NOTA_SAIDA PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);

CREATE TABLE VELDA_MAT.NOTA_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(5),
  DATA_ENTRADA             DATE,
  CODIGO_INDICE            NUMBER(5),
  VALOR_DESCONTO           NUMBER(15,2),
  DESPESAS_ACESSORIAS      NUMBER(15,2),
  -- Notes of a loading list and their observation texts.
  ID_NOTA_FISCAL           NUMBER(10),
  OBSERVACOES_ADICIONAIS   VARCHAR2(4000),
  CODIGO_FORNECEDOR        NUMBER(10),
  NOTA_ENTRADA             NUMBER(10),
  DATA_EMISSAO             DATE,
  -- A note received through the recipient service (DF-e): its kind (NFE or CTE) and key.
  IMPORTADA                NUMBER(1),
  ESPECIE                  VARCHAR2(5),
  CHAVE_ACESSO_NFE         VARCHAR2(44),
  SEQUENCIAL_CATEGORIA_NOTA_ENT  NUMBER(10),
  ORIGEM                   VARCHAR2(2),
  -- NF-e TXT import files of incoming notes the company issues itself: the note's counterpart (supplier,
  -- else customer), rural property, totals, transport and texts; the items' fiscal figures; the input
  -- tax lines; the entry category's document model; materials with their fiscal classification.
  CODIGO_CLIENTE           NUMBER(10),
  SEQUENCIAL_PROPRIEDADE_RURAL  NUMBER(10),
  TOTAL_PRODUTOS           NUMBER(15,2),
  FRETE                    NUMBER(15,2),
  DESCONTOS                NUMBER(15,2),
  VALOR_TOTAL              NUMBER(15,2),
  TIPO_FRETE               VARCHAR2(1),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  PLACA_VEICULO            VARCHAR2(10),
  UF_PLACA                 VARCHAR2(2),
  ESPECIE_VOLUMES          VARCHAR2(20),
  PESO_LIQUIDO             NUMBER(15,3),
  PESO_BRUTO               NUMBER(15,3),
  OBSERVACOES              VARCHAR2(4000),
  SERIE                    VARCHAR2(3),
  -- "F" closed, "C" cancelled; any other state is open.
  SITUACAO                 VARCHAR2(1),
  -- ---- Documents of the e-Doc manager ----
  -- An incoming return note of a customer's return (its occurrence) and whether its voucher was used.
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10),
  VOUCHER_UTILIZADO        NUMBER(1) DEFAULT 0,
  -- The freight letter an incoming note was booked from.
  SEQUENCIAL_CARTA_FRETE   NUMBER(10),
  -- The supplier's document an imported note came from, as received.
  ARQUIVO_XML              CLOB,
  -- The title number of the expense-contract instalment the note pays.
  NUMERO_TITULO            VARCHAR2(60),
  NOTA_SAIDA               NUMBER(10),
  CONFERIDA                VARCHAR2(1),
  VALOR_IPI                NUMBER(15,2),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_EMPENHO           NUMBER(10),
  DOCUMENTO                VARCHAR2(20),
  SUBSTITUICAO_ICMS        NUMBER(15,2),
  VALOR_SERVICO            NUMBER(15,2),
  NUMERO_COMPLEMENTO       VARCHAR2(20),
  ID_PROPRIEDADE_RURAL     NUMBER(10),
  UF_DESTINO               VARCHAR2(2),
  NOTA_COMPLEMENTO         NUMBER(10),
  SERIE_COMPLEMENTO        VARCHAR2(3),
  CODIGO_FUNCIONARIO       NUMBER(10),
  ID_RECEPCAO_PRODUTO      NUMBER(10),
  ID_MODALIDADE_TRANSPORTE NUMBER(10),
  ID_CONTA_CORRENTE_AGENTE NUMBER(10),
  ID_ORDEM_COMPRA_ANIMAL   NUMBER(10),
  VALOR_IMPOSTO_IMPORTACAO NUMBER(15,2),
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10),
  QUANTIDADE_VOLUMES       NUMBER(15,3),
  ID_CONTROLE_TIMBRADO     NUMBER(10),
  FORMA_PAGAMENTO          NUMBER(2),
  TIPO_DOCUMENTOS_RELACIONADOS VARCHAR2(3),
  RATEIO_MANUAL            NUMBER(1),
  ID_CONTRATO              NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10),
  VENCIMENTO_PARCELA       DATE,
  CODIGO_TIPO_LIGACAO      NUMBER(5),
  CODIGO_GRUPO_TENSAO      NUMBER(5),
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10),
  VOUCHER                  NUMBER(1),
  ORIGEM_FRETE             NUMBER(10),
  DESTINO_FRETE            NUMBER(10),
  REGRA_FINANCEIRA_DEVOLUCAO VARCHAR2(1),
  VALOR_RESSARCIMENTO      NUMBER(15,2),
  INFORMACOES_ADICIONAIS_FISCO VARCHAR2(4000),
  USUARIO_BAIXA_DIVERGENCIA VARCHAR2(30),
  DATA_BAIXA_DIVERGENCIA   DATE,
  JUSTIFICATIVA_BAIXA_DIVERGEN VARCHAR2(500),
  QBCMONORETEN             NUMBER(15,4),
  VICMSMONORETEN           NUMBER(15,2),
  SENHA                    NUMBER(10),
  IMPORTACAO_CORVANA_API   NUMBER(10),
  -- ---- The note an XML import writes: the header's tax totals start at 0, the book date and who imported it ----
  BASE_ICMS                NUMBER(15,2),
  ALIQUOTA_ICMS            NUMBER(7,2),
  VALOR_ICMS               NUMBER(15,2),
  ISENTOS_ICMS             NUMBER(15,2),
  OUTRAS_ICMS              NUMBER(15,2),
  BASE_IPI                 NUMBER(15,2),
  ALIQUOTA_IPI             NUMBER(7,2),
  ISENTOS_IPI              NUMBER(15,2),
  OUTRAS_IPI               NUMBER(15,2),
  VALOR_TRANSFERIDO        NUMBER(15,2),
  USUARIO                  VARCHAR2(30),
  UF                       VARCHAR2(2),
  DATA_LIVRO               DATE,
  COMPLEMENTO              NUMBER(1),
  IMPRESSAO_BASE_ICMS      NUMBER(1),
  NECESSITA_AJUSTE_MANUAL  NUMBER(1),
  ACERTO_PESSOA_JURIDICA   NUMBER(1),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  USO_INTERNO              VARCHAR2(1),
  SEQUENCIAL_LANCAMENTO    NUMBER(10),
  -- When the note was typed or imported (an entry on that day counts with the inventory's count end).
  DATA_CRIACAO             DATE,
  -- The situation kept while the note's divergences are under analysis ("O").
  SITUACAO_ANTERIOR        VARCHAR2(1),
  CONSTRAINT PK_NOTA_ENTRADA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA)
);

CREATE TABLE VELDA_MAT.ITEM_ENTRADA (
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL          NUMBER(10),
  UNIDADE_MEDIDA           VARCHAR2(6),
  QUANTIDADE               NUMBER(15,4),
  VALOR_UNITARIO           NUMBER(15,6),
  VALOR_TOTAL              NUMBER(15,2),
  DESPESAS_ACESSORIAS      NUMBER(15,2),
  DESCONTO_NOTA            NUMBER(15,2),
  -- NF-e TXT import files of incoming notes the company issues itself: the note's counterpart (supplier,
  -- else customer), rural property, totals, transport and texts; the items' fiscal figures; the input
  -- tax lines; the entry category's document model; materials with their fiscal classification.
  QUANTIDADE_UND           NUMBER(15,4),
  DETALHES                 VARCHAR2(500),
  UNIDADE_ENTRADA          VARCHAR2(6),
  CODIGO_NATUREZA_OPERACAO  NUMBER(10,1),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  MODALIDADE_BASE_ICMS     NUMBER(1),
  BASE_CALCULO             NUMBER(15,2),
  ALIQUOTA_ICMS_NFE        NUMBER(7,2),
  VALOR_ICMS_NFE           NUMBER(15,2),
  REDUCAO_ICMS             NUMBER(7,2),
  BASE_CALCULO_ICMS_ST     NUMBER(15,2),
  ALIQUOTA_ICMS_ST         NUMBER(7,2),
  VALOR_ICMS_ST            NUMBER(15,2),
  ALIQUOTA_REDUCAO_ICMS_ST  NUMBER(7,2),
  CST_IPI                  VARCHAR2(2),
  BASE_CALCULO_IPI         NUMBER(15,2),
  ALIQUOTA_IPI_NFE         NUMBER(7,2),
  VALOR_IPI_NFE            NUMBER(15,2),
  CST_PIS                  VARCHAR2(2),
  BASE_CALCULO_PIS         NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_PIS  NUMBER(7,4),
  VALOR_PIS_NFE            NUMBER(15,2),
  CST_COFINS               VARCHAR2(2),
  BASE_CALCULO_COFINS      NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_COFINS  NUMBER(7,4),
  VALOR_COFINS_NFE         NUMBER(15,2),
  -- Invoicing a loading list: notes issued from a text file keep their title numbers; entry stock with
  -- withheld ICMS-ST; the fiscal item type of a material.
  VALOR_ICMS_ST_RETIDO     NUMBER(15,2),
  BASE_CALCULO_ICMS_ST_RETIDO  NUMBER(15,2),
  -- The situations the item was booked with (the XML import proposes them again for the supplier).
  SITUACAO_TRIBUTARIA_ICMS  VARCHAR2(5),
  SITUACAO_TRIBUTARIA_IPI   VARCHAR2(3),
  SITUACAO_TRIBUTARIA_PIS   VARCHAR2(3),
  -- ---- The items an XML import writes: quantities, values, credits and the taxes as the document gave them ----
  CODIGO_ALMOXARIFADO      NUMBER(10),
  QUANTIDADE_CONVERSAO     NUMBER(15,4),
  VALOR_MERCADORIA         NUMBER(15,2),
  VALOR_UNITARIO_ITEM      NUMBER(15,6),
  IPI                      NUMBER(7,2),
  ICMS                     NUMBER(7,2),
  CREDITA_IPI              NUMBER(1),
  CREDITA_ICMS             NUMBER(1),
  CREDITA_ICMS_ST          NUMBER(1),
  CREDITA_PIS              NUMBER(1),
  CREDITA_COFINS           NUMBER(1),
  VALOR_IPI                NUMBER(15,2),
  ALIQUOTA_PIS             NUMBER(7,4),
  ALIQUOTA_COFINS          NUMBER(7,4),
  BASE_CALCULO_ICMS        NUMBER(15,2),
  PERCENTUAL_DESCONTO      NUMBER(7,4),
  PERCENTUAL_ACRESCIMO     NUMBER(7,4),
  VALOR_DESCONTO           NUMBER(15,2),
  VALOR_ACRESCIMO          NUMBER(15,2),
  PERCENTUAL_DESCONTO_ITEM NUMBER(7,4),
  ACRESCIMO_NOTA           NUMBER(15,2),
  CODIGO_UNIDADE_MEDIDA    VARCHAR2(6),
  VALOR_DESCONTO_ITEM      NUMBER(15,2),
  APLICACAO_DIRETA         NUMBER(1),
  SITUACAO_TRIBUTARIA_COFINS VARCHAR2(3),
  VALOR_FRETE              NUMBER(15,2),
  CODIGO_TIPO_CREDITO      NUMBER(5),
  CODIGO_BASE_CREDITO      NUMBER(5),
  CREDITO_PRESUMIDO_PIS_COFINS NUMBER(1),
  BASE_CALCULO_ISS         NUMBER(15,2),
  ALIQUOTA_ISS             NUMBER(7,2),
  VALOR_ISS                NUMBER(15,2),
  TRIBUTACAO_ALTERADA_MANUAL NUMBER(1),
  NUMERO_PARCELA_CIAP_BEM  NUMBER(5),
  VALOR_ORIGINAL_CIAP_BEM  NUMBER(15,2),
  DESPESAS_ADUANEIRAS      NUMBER(15,2),
  BASE_CALCULO_IMPORTACAO  NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO NUMBER(15,2),
  IOF                      NUMBER(15,2),
  LIBERADO_VALOR_PIS_NFE   NUMBER(1),
  LIBERADO_VALOR_COFINS_NFE NUMBER(1),
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1),
  LIBERADO_VALOR_ICMS_NFE  NUMBER(1),
  LIBERADO_VALOR_IPI_NFE   NUMBER(1),
  LIBERADO_VALOR_ISS       NUMBER(1),
  SEQUENCIAL_NOTA_SAIDA    NUMBER(10),
  QUANTIDADE_CAIXA         NUMBER(10),
  -- Single-phase ICMS withheld earlier (base quantity and value), carried to the note's totals.
  QBCMONORETEN             NUMBER(15,4),
  VICMSMONORETEN           NUMBER(15,2),
  -- The item's ICMS taxation type and whether the note's discount leaves it out.
  CODIGO_TIPO_TRIBUTACAO   NUMBER(2),
  NAO_CONSIDERA_DESCONTO   NUMBER(1),
  -- Item save rules: the use ("C" consumption), the deferred ICMS share, the customs-clearance state, the
  -- CIAP of a fixed asset, the ICMS rates of the DIFAL.
  UTILIZACAO               VARCHAR2(1),
  ICMS_DIFERIDO            NUMBER(7,4),
  UF_DESEMBARACO           VARCHAR2(2),
  -- The import declaration of an item of an import note: kind (0 DI, 1 simplified), number, registration,
  -- exporter, clearance place and date.
  TIPO_DI                  NUMBER(1),
  NUMERO_DI                VARCHAR2(20),
  DATA_REGISTRO_DI         DATE,
  ID_ENTIDADE_EXPORTADOR   NUMBER(10),
  LOCAL_DESEMBARACO        VARCHAR2(60),
  DATA_DESEMBARACO         DATE,
  GERAR_CIAP_BEM           NUMBER(1),
  VALOR_BASE_CIAP_BEM      NUMBER(15,3),
  DIFERENCIAL_ALIQUOTA     NUMBER(7,2),
  ALIQUOTA_ICMS_INTERNO    NUMBER(7,2),
  ID_PARAMETRO_IMP_ENT_ICMS NUMBER(10),
  ID_PARAMETRO_IMP_ENT_IPI NUMBER(10),
  ID_PARAMETRO_IMP_ENT_PISCOFINS NUMBER(10),
  ALIQUOTA_ICMS_ST_RETIDO  NUMBER(7,2),
  ALIQUOTA_RED_ICMS_ST_RETIDO NUMBER(7,2),
  FORMATO_ICMS_ST_RETIDO   NUMBER(1),
  -- The operation of the ST DIEF of the item's CFOP; the supplier's ICMS printed in the books' remarks.
  OPERACAO_ST_DIEF              VARCHAR2(10),
  VALOR_ICMS_DESTACADO_NFE      NUMBER(15,2),
  IMPRIME_OBS_LIVROS            NUMBER(1) DEFAULT 0,
  IMPRIME_OBS_CST_ICMS_NOTA     VARCHAR2(3),
  IMPRIME_OBS_ALIQUOTA_ICMS     NUMBER(7,2),
  IMPRIME_OBS_ALIQUOTA_REDUCAO  NUMBER(7,2),
  IMPRIME_OBS_BASE_CALCULO_ICMS NUMBER(15,2),
  IMPRIME_OBS_VALOR_ICMS        NUMBER(15,2),
  -- The asset the item is added to (its code, name and key), and the brand and model of the item's asset.
  CODIGO_AGREGADO               VARCHAR2(20),
  DESC_AGREGADO                 VARCHAR2(200),
  ID_AGREGADO                   NUMBER(10),
  CODIGO_MARCA_BEM              VARCHAR2(20),
  ID_MARCA_BEM                  NUMBER(10),
  CODIGO_MODELO_BEM             VARCHAR2(20),
  ID_MODELO_BEM                 NUMBER(10),
  CODIGO_NCM               VARCHAR2(10),
  -- Values not withheld because of processes (VELDA_MAT.ITEM_ENTRADA_PROCESSO), principal and additional.
  PREV_VALOR_PROCESSO_PRINCIPAL  NUMBER(15,2),
  PREV_VALOR_PROCESSO_ADICIONAL  NUMBER(15,2),
  -- The interstate rate difference added to the unit cost, and its "DIF (+)" box.
  VALOR_DIFERENCIAL_ALIQUOTA     NUMBER(15,2),
  CREDITA_DIFERENCIAL_ALIQUOTA   NUMBER(1),
  -- ST base from a list price; the IVA clause and box of a company abroad.
  MODALIDADE_ICMS_ST             NUMBER(1),
  IVA_INCISO                     VARCHAR2(20),
  IVA_CAIXA                      VARCHAR2(20),
  -- The PIS/COFINS situation's own ICMS and FCP deductions from the PIS/COFINS bases, copied onto the item.
  POSSUI_EXCECAO_BASE_PIS_COFINS  NUMBER(1),
  DEDUZ_ICMS_BASE_PIS           NUMBER(1),
  DEDUZ_ICMS_BASE_COFINS        NUMBER(1),
  DEDUZ_FECP_BASE_PIS           NUMBER(1),
  DEDUZ_FECP_BASE_COFINS        NUMBER(1),
  -- The quantity counted at the receipt of the goods.
  QUANTIDADE_CONFERIDA     NUMBER(15,4),
  -- The social-security withholding of a service (EFD-Reinf): the switch, tax type and service class;
  -- the principal base, rate, computed value (typed while released) and subcontracted deduction; the
  -- additional bases and rates for special retirement after 15, 20 and 25 years and their computed value.
  PREV_POSSUI_CONTRIBUICAO       NUMBER(1) DEFAULT 0,
  CODIGO_TIPO_IMPOSTO            NUMBER(3),
  CODIGO_TIPO_SERVICO            VARCHAR2(9),
  PREV_BASE_CALCULO              NUMBER(15,2),
  PREV_ALIQUOTA                  NUMBER(7,4),
  PREV_RETENCAO_PRINCIPAL        NUMBER(15,2),
  LIBERA_RETENCAO_PRINCIPAL      NUMBER(1) DEFAULT 0,
  PREV_RETENCAO_SUBCONTRATADO    NUMBER(15,2),
  PREV_BASE_15_ANOS              NUMBER(15,2),
  PREV_ALIQUOTA_15_ANOS          NUMBER(7,4),
  PREV_BASE_20_ANOS              NUMBER(15,2),
  PREV_ALIQUOTA_20_ANOS          NUMBER(7,4),
  PREV_BASE_25_ANOS              NUMBER(15,2),
  PREV_ALIQUOTA_25_ANOS          NUMBER(7,4),
  PREV_RETENCAO_ADICIONAL        NUMBER(15,2),
  LIBERA_RETENCAO_ADICIONAL      NUMBER(1) DEFAULT 0,
  -- ICMS relief: rate, amount and its release, NF-e reason, the fiscal books' adjustment code and the
  -- state resolution on relieved ICMS the item falls under.
  ALIQUOTA_DESONERACAO          NUMBER(7,2),
  VALOR_DESONERACAO             NUMBER,
  LIBERA_VALOR_DESONERACAO      NUMBER(1),
  MOTIVO_DESONERACAO_ICMS       NUMBER(2),
  COD_AJUSTE_ICMS_DESONERADO    VARCHAR2(10),
  POSSUI_RESOLUCAO_ICMS_SEFAZ   NUMBER(1),
  -- Monophasic ICMS of fuels: retention and earlier retention (quantity, ad rem, amount), the
  -- operation's ICMS and its deferred part, blend index, destination share, ad rem reduction reason and
  -- the four release flags.
  ADREMICMSRETEN                NUMBER(15,4),
  QBCMONORET                    NUMBER(15,4),
  ADREMICMSRET                  NUMBER(15,4),
  VICMSMONORET                  NUMBER(15,2),
  VICMSMONOOP                   NUMBER(15,2),
  VICMSMONODIF                  NUMBER(15,2),
  PERCENTUAL_INDICE_MISTURA     NUMBER(7,4),
  PERCENTUAL_DESTINO            NUMBER(7,4),
  MOTREDADREM                   NUMBER(1),
  LIBERA_QBCMONORETEN           NUMBER(1),
  LIBERA_VICMSMONORETEN         NUMBER(1),
  LIBERA_QBCMONORET             NUMBER(1),
  LIBERA_VICMSMONORET           NUMBER(1),
  -- DIFAL: origin rate, base and its release, amount, the stock-cost mark and the form of calculation;
  -- the partition between the states of origin and destination.
  ALIQUOTA_ESTADO_ORIGEM        NUMBER(7,2),
  BASE_DIFERENCIAL_ALIQUOTA     NUMBER(15,2),
  LIBERA_BASE_DIF_ALIQUOTA      NUMBER(1),
  FORMA_CALCULO_DIFAL           VARCHAR2(1),
  DIFAL_BASE_ICMS_DESTINO       NUMBER(15,2),
  DIFAL_ALIQUOTA_ICMS_DESTINO   NUMBER(7,4),
  DIFAL_VALOR_ICMS_DESTINO      NUMBER(15,2),
  DIFAL_ALIQUOTA_REDUCAO_DESTINO NUMBER(7,4),
  DIFAL_PERCENTUAL_PARTILHA     NUMBER(7,4),
  DIFAL_PERCENTUAL_POBREZA      NUMBER(7,4),
  DIFAL_VALOR_COMBATE_POBREZA   NUMBER(15,2),
  DIFAL_VALOR_ICMS_INICIO       NUMBER(15,2),
  DIFAL_ALIQUOTA_INTERESTADUAL  NUMBER(7,4),
  -- The item's fiscal class (the rules of the DIFAL form read it).
  ID_CLASSIFICACAO_FISCAL       NUMBER(10),
  -- ICMS base from a list price (1) with its unit price.
  MODALIDADE_ICMS                NUMBER(1),
  VALOR_UNITARIO_PAUTA           NUMBER(15,6),
  -- The import's transport mode, the merchant-navy renewal surcharge, how the import was made (1 own account,
  -- 2 on another's account and order, 3 by order) and the intermediary entity of 2 and 3.
  TPVIA_TRANSPORTE_INTERMEDIARIO NUMBER(2),
  IMPORT_VALOR_ADICIONAL_RENOV   NUMBER(15,2),
  IMPORT_TIPO_INTERMEDIADOR      NUMBER(1),
  IMPORT_ID_ENTIDADE_INTER       NUMBER(10),
  -- The supplier's own code of the material, the digits of the fiscal class's NCM, and 1 when a product of
  -- the material has a composition (the box quantity then takes decimals).
  CODIGO_MATERIAL_FORNECEDOR     VARCHAR2(60),
  NCM                            VARCHAR2(10),
  POSSUI_COMPOSICAO              NUMBER(1),
  -- The fixed asset the item brings in: the code its assets are created under ("A", "T"), or the existing
  -- asset it points at ("R"), with the data the assets take.
  CODIGO_BEM_INICIAL             NUMBER(10),
  ID_BEM                         NUMBER(10),
  DESCRICAO_BEM                  VARCHAR2(200),
  COMPLEMENTO_BEM                VARCHAR2(4000),
  ID_CATEGORIA_BEM               NUMBER(10),
  VALOR_BASE_DEPRECIACAO_BEM     NUMBER(17,8),
  VIDA_UTIL_BEM                  NUMBER(9,4),
  TAXA_DEPRECIACAO_BEM           NUMBER(7,2),
  VALOR_DEPRECIACAO_ACUMULADA    NUMBER(15,2),
  CODIGO_OBJETO_CUSTO_BEM        NUMBER(10),
  ID_LOCAL_BEM                   NUMBER(10),
  RESPONSAVEL_BEM                VARCHAR2(100),
  OBSERVACAO_LOCAL_BEM           VARCHAR2(400),
  NUMERO_SERIE_BEM               VARCHAR2(50),
  -- The drawback concession act of the import declaration.
  NUMERO_ACDRAW                  VARCHAR2(20),
  CONSTRAINT PK_ITEM_ENTRADA PRIMARY KEY (SEQUENCIAL_ITEM_ENTRADA)
);
-- The size grid of an incoming item, copied from the purchase orders the note delivers.
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA_GRADE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_GRADE (
  ID_ITEM_ENTRADA_GRADE    NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10),
  T1  NUMBER(15,4), T2  NUMBER(15,4), T3  NUMBER(15,4), T4  NUMBER(15,4), T5  NUMBER(15,4),
  T6  NUMBER(15,4), T7  NUMBER(15,4), T8  NUMBER(15,4), T9  NUMBER(15,4), T10 NUMBER(15,4),
  DESTINO                  VARCHAR2(30),
  TIPO                     VARCHAR2(10),
  CONSTRAINT PK_ITEM_ENTRADA_GRADE PRIMARY KEY (ID_ITEM_ENTRADA_GRADE)
);

CREATE TABLE VELDA_MAT.MATERIAL (
  CODIGO_MATERIAL     NUMBER(10) NOT NULL,
  UNIDADE_MEDIDA      VARCHAR2(6) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  SEQUENCIAL_PRODUTO  NUMBER(10),
  -- NF-e TXT import files of incoming notes the company issues itself: the note's counterpart (supplier,
  -- else customer), rural property, totals, transport and texts; the items' fiscal figures; the input
  -- tax lines; the entry category's document model; materials with their fiscal classification.
  ID_CLASSIFICACAO_FISCAL  NUMBER(10),
  -- A material's bar code and its standard ("13" EAN-13, "14" DUN-14, "UI" internal use); "M" goods.
  TIPO_MATERIAL       VARCHAR2(1),
  -- The material's default stock location.
  CODIGO_ALMOXARIFADO  NUMBER(10),
  CODIGO_BARRA        VARCHAR2(14),
  PADRAO_CODIGO_BARRA  VARCHAR2(2),
  -- Invoicing a loading list: notes issued from a text file keep their title numbers; entry stock with
  -- withheld ICMS-ST; the fiscal item type of a material.
  ID_TIPO_ITEM_EFD    NUMBER(10),
  -- The fuel agency (ANP) product of a material, which a fuel nature of operation requires.
  CODIGO_PRODUTO_ANP  NUMBER(10),
  DESCRICAO_PRODUTO_ANP  VARCHAR2(200),
  -- "D" in use (any other situation blocks it); 1 when consumed at once (direct application) instead
  -- of stocked; the code the supplier's documents give it; its material family and group.
  SITUACAO            VARCHAR2(1) DEFAULT 'D',
  APLICACAO_DIRETA    NUMBER(1) DEFAULT 0,
  CODIGO_PRODUTO_IMPORTACAO  VARCHAR2(60),
  CODIGO_FAMILIA      NUMBER(10),
  CODIGO_GRUPO        NUMBER(10),
  PESO_LIQUIDO              NUMBER(15,4),
  PESO_BRUTO                NUMBER(15,4),
  -- 1: the IPI is part of the item's ICMS base.
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1) DEFAULT 0,
  -- 'S': the material is kept by batch and expiry date.
  UTILIZA_LOTE_VALIDADE     VARCHAR2(1),
  -- Under the IVA regime: the purchase CFOP, rubro, inciso, box ("casilla") and rate of the material.
  IVA_CODIGO_CFOP           NUMBER(10),
  IVA_RUBRO                 VARCHAR2(10),
  IVA_INCISO                VARCHAR2(20),
  IVA_CAIXA                 VARCHAR2(20),
  IVA_ALIQUOTA              NUMBER(7,4),
  CONSTRAINT PK_MATERIAL PRIMARY KEY (CODIGO_MATERIAL, UNIDADE_MEDIDA)
);
CREATE VIEW VELDA_MAT.V_MATERIAL AS
  SELECT CODIGO_MATERIAL, DESCRICAO NOME, UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA, SITUACAO, APLICACAO_DIRETA,
         CODIGO_ALMOXARIFADO, CODIGO_PRODUTO_IMPORTACAO, CODIGO_FAMILIA, CODIGO_GRUPO, DESTACA_IPI_BASE_CALCULO_ICMS,
         UTILIZA_LOTE_VALIDADE
    FROM VELDA_MAT.MATERIAL;
-- Material families; a material's group belongs to its family.
CREATE TABLE VELDA_MAT.FAMILIA (
  CODIGO_FAMILIA  NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  CONSTRAINT PK_FAMILIA PRIMARY KEY (CODIGO_FAMILIA)
);
-- Material groups of a family: the commitment (consumption account) their materials are booked to, or
-- the accounts listed for them, or every consumption account.
CREATE TABLE VELDA_MAT.GRUPO (
  CODIGO_FAMILIA                NUMBER(10) NOT NULL,
  CODIGO_GRUPO                  NUMBER(10) NOT NULL,
  DESCRICAO                     VARCHAR2(100),
  CODIGO_EMPENHO                NUMBER(10),
  PERMITE_TODAS_CONTAS_CONSUMO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_GRUPO PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO)
);
CREATE TABLE VELDA_MAT.GRUPO_OBJETO_EMPENHO (
  CODIGO_FAMILIA  NUMBER(10) NOT NULL,
  CODIGO_GRUPO    NUMBER(10) NOT NULL,
  CODIGO_EMPENHO  NUMBER(10) NOT NULL,
  CONSTRAINT PK_GRUPO_OBJETO_EMPENHO PRIMARY KEY (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO)
);
-- Purchase orders, their items and the purchase requests behind the items (TIPO 2 direct application).
CREATE TABLE VELDA_MAT.ORDEM_COMPRA (
  ANO_ORDEM_COMPRA     NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA  NUMBER(10) NOT NULL,
  NUMERO_ORDEM         VARCHAR2(20),
  CODIGO_EMPRESA       NUMBER(5),
  CODIGO_FORNECEDOR    NUMBER(10),
  NUMERO_PROCESSO      NUMBER(10),
  ANO_PROCESSO         NUMBER(4),
  DIRETA               NUMBER(1) DEFAULT 0,
  CODIGO_EMPENHO       NUMBER(10),
  PRAZO_PAGAMENTO      VARCHAR2(40),
  DATA_EMISSAO         DATE,
  DATA_PREVISAO_ENTREGA DATE,
  VALOR_TOTAL          NUMBER(15,2),
  CODIGO_INDICE        NUMBER(5),
  ENVIADA              NUMBER(1),
  APROVADO             VARCHAR2(1),
  DATA_BAIXA           DATE,
  -- The order's number in the purchasing portal, its IPI, discounts and surcharges.
  ID_INTEGRACAO        VARCHAR2(30),
  IPI                  NUMBER(15,2),
  VALOR_DESCONTOS      NUMBER(15,2),
  VALOR_ACRESCIMOS     NUMBER(15,2),
  -- The order's freight; an incoming note sums it over the orders its related notes delivered.
  FRETE                NUMBER(15,2),
  -- The order's approval: kind ("N" by level, "E" special) and the level that approves it.
  TIPO_ALCADA          VARCHAR2(1),
  SEQUENCIAL_ALCADA    NUMBER(10),
  CONSTRAINT PK_ORDEM_COMPRA PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);
CREATE TABLE VELDA_MAT.ITEM_COMPRA (
  ID_ITEM_COMPRA       NUMBER(10) NOT NULL,
  ANO_ORDEM_COMPRA     NUMBER(4),
  NUMERO_ORDEM_COMPRA  NUMBER(10),
  CODIGO_MATERIAL      NUMBER(10),
  TIPO_APLICACAO       VARCHAR2(1),
  QUANTIDADE           NUMBER(15,4),
  VALOR_TOTAL          NUMBER(15,2),
  APROVADO             NUMBER(1),
  QUANTIDADE_RECEBIDA  NUMBER(15,4),
  VALOR_UNITARIO       NUMBER(15,4),
  -- The item's share of the order's freight, taxes, additions and discounts, and its unit.
  FRETE                  NUMBER(15,2),
  VALOR_IMPOSTOS         NUMBER(15,2),
  ACRESCIMO_VALOR        NUMBER(15,2),
  DESCONTO_VALOR         NUMBER(15,2),
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6),
  -- The buyer who placed the item.
  USUARIO                VARCHAR2(30),
  CONSTRAINT PK_ITEM_COMPRA PRIMARY KEY (ID_ITEM_COMPRA)
);
CREATE INDEX VELDA_MAT.IX_ITEM_COMPRA_ORDEM ON VELDA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA);
-- The size grid of a purchase-order item: quantities per size (T1..T10) for a destination and kind.
CREATE TABLE VELDA_MAT.ITEM_COMPRA_GRADE (
  ID_ITEM_COMPRA_GRADE  NUMBER(10) NOT NULL,
  ID_ITEM_COMPRA        NUMBER(10),
  T1  NUMBER(15,4), T2  NUMBER(15,4), T3  NUMBER(15,4), T4  NUMBER(15,4), T5  NUMBER(15,4),
  T6  NUMBER(15,4), T7  NUMBER(15,4), T8  NUMBER(15,4), T9  NUMBER(15,4), T10 NUMBER(15,4),
  DESTINO               VARCHAR2(30),
  TIPO                  VARCHAR2(10),
  CONSTRAINT PK_ITEM_COMPRA_GRADE PRIMARY KEY (ID_ITEM_COMPRA_GRADE)
);
-- The users of each approval level, and of each special approval level.
CREATE TABLE VELDA_MAT.USUARIO_ALCADA (
  SEQUENCIAL_ALCADA  NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_ALCADA PRIMARY KEY (SEQUENCIAL_ALCADA, USUARIO)
);
CREATE TABLE VELDA_MAT.USUARIO_ALCADA_ESPECIAL (
  SEQUENCIAL_ALCADA_ESPECIAL  NUMBER(10) NOT NULL,
  USUARIO                     VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_ALCADA_ESPECIAL PRIMARY KEY (SEQUENCIAL_ALCADA_ESPECIAL, USUARIO)
);
CREATE TABLE VELDA_MAT.SOLICITACAO_COMPRA (
  ID_SOLICITACAO_COMPRA  NUMBER(10) NOT NULL,
  ID_ITEM_COMPRA         NUMBER(10),
  TIPO                   NUMBER(2),
  CODIGO_ALMOXARIFADO    NUMBER(10),
  CODIGO_MATERIAL        NUMBER(10),
  NUMERO_PROCESSO        NUMBER(10),
  ANO_PROCESSO           NUMBER(4),
  CODIGO_EMPENHO         NUMBER(10),
  CODIGO_OBJETO_CUSTO    NUMBER(10),
  -- The industrial maintenance order (VELDA_MAN.ORDEM_SERVICO) the request buys for.
  SEQUENCIAL_ORDEM_SERVICO  NUMBER(10),
  CONSTRAINT PK_SOLICITACAO_COMPRA PRIMARY KEY (ID_SOLICITACAO_COMPRA)
);
CREATE INDEX VELDA_MAT.IX_SOLICITACAO_COMPRA_ITEM ON VELDA_MAT.SOLICITACAO_COMPRA (ID_ITEM_COMPRA);
-- Units of measure and the units each material may also be counted in.
CREATE TABLE VELDA_MAT.UNIDADE_MEDIDA (
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6) NOT NULL,
  DESCRICAO              VARCHAR2(60),
  CONSTRAINT PK_UNIDADE_MEDIDA PRIMARY KEY (CODIGO_UNIDADE_MEDIDA)
);
CREATE TABLE VELDA_MAT.CONVERSAO_UNIDADE (
  CODIGO_MATERIAL           NUMBER(10) NOT NULL,
  UNIDADE_MEDIDA_CONVERSAO  VARCHAR2(6) NOT NULL,
  FATOR_CONVERSAO           NUMBER(15,6),
  UNIDADE_DEFAULT           NUMBER(1)
);
CREATE INDEX VELDA_MAT.IX_CONVERSAO_UNIDADE_MATERIAL ON VELDA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL);
CREATE VIEW VELDA_MAT.V_CONVERSAO_UNIDADE AS
  SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT
    FROM VELDA_MAT.CONVERSAO_UNIDADE;

-- Outside services the integrations call, and the resources (paths) of each.
-- Stock movement types; CLASSIFICACAO 'R' marks a reclassification.
CREATE TABLE VELDA_MAT.TIPO_MOVIMENTACAO (
  ID_TIPO_MOVIMENTACAO  NUMBER(10) NOT NULL,
  CLASSIFICACAO         VARCHAR2(1),
  CONSTRAINT PK_TIPO_MOVIMENTACAO PRIMARY KEY (ID_TIPO_MOVIMENTACAO)
);

CREATE TABLE VELDA_MAT.INTEGRACAO_API (
  ID_INTEGRACAO_API  NUMBER(10) NOT NULL,
  NOME               VARCHAR2(100),
  URL                VARCHAR2(400),
  -- Credentials the integration console keeps for the API.
  USUARIO            VARCHAR2(100),
  SENHA              VARCHAR2(200),
  TOKEN              VARCHAR2(1000),
  VALIDADE_TOKEN     DATE,
  DOMINIO            VARCHAR2(100),
  CONSTRAINT PK_INTEGRACAO_API PRIMARY KEY (ID_INTEGRACAO_API)
);

CREATE TABLE VELDA_MAT.INTEGRACAO_RECURSO (
  ID_INTEGRACAO_RECURSO  NUMBER(10) NOT NULL,
  ID_INTEGRACAO_API      NUMBER(10) NOT NULL,
  NOME_RECURSO           VARCHAR2(100),
  -- The resource's path under the API's URL.
  STORED_PROCEDURE       VARCHAR2(400),
  FREQUENCIA             NUMBER(10),
  ID_JOB                 NUMBER(10),
  RESOLVE_AUTOMATICO     NUMBER(1),
  -- Local date and time ("dd/mm/yyyy hh:nn:ss") and outcome of the last logged call.
  PONTEIRO_INTEGRACAO    VARCHAR2(30),
  ULTIMA_MENSAGEM        VARCHAR2(200),
  CONSTRAINT PK_INTEGRACAO_RECURSO PRIMARY KEY (ID_INTEGRACAO_RECURSO)
);

-- One row per call of an integration; a pending one (RESOLVE_INTEGRACAO 1) is taken up by a later call of
-- the same resource and key.
CREATE TABLE VELDA_MAT.INTEGRACAO_LOG (
  ID_INTEGRACAO_LOG      NUMBER(10) NOT NULL,
  ID_INTEGRACAO_RECURSO  NUMBER(10),
  TIMESTAMP_LOG          TIMESTAMP,
  IDENTIFICADOR          VARCHAR2(400),
  SITUACAO               VARCHAR2(60),
  CAMPO1                 VARCHAR2(200),
  JSON_RETORNO           CLOB,
  MENSAGEM_RETORNO       VARCHAR2(4000),
  RESOLVE_INTEGRACAO     NUMBER(1),
  ID_RESOLVE_INTEGRACAO  NUMBER(10),
  JSON_ENVIO             CLOB,
  CHAVE                  VARCHAR2(100),
  DATA_CRIACAO_LOG       DATE,
  CONSTRAINT PK_INTEGRACAO_LOG PRIMARY KEY (ID_INTEGRACAO_LOG)
);
CREATE SEQUENCE VELDA_MAT.SQ_INTEGRACAO_LOG START WITH 1 INCREMENT BY 1 NOCACHE;

-- Operation natures; the DIEF operation codes with and without tax.
CREATE TABLE VELDA_MAT.NATUREZA_OPERACAO (
  CODIGO_NATUREZA_OPERACAO  NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  TIPO_NATUREZA             VARCHAR2(2),
  OPERACAO_ST_DIEF          VARCHAR2(10),
  OPERACAO_ST_DIEF_SEM      VARCHAR2(10),
  -- The name, side (S outgoing, E incoming) and fuel flag of a nature as the typed notes' items read them.
  NOME                      VARCHAR2(200),
  OPERACAO                  VARCHAR2(1),
  CFOP_COMBUSTIVEL          NUMBER(1),
  -- A remittance for lot formation (goods sent ahead to the export warehouse).
  REMESSA_FORMACAO_LOTE     NUMBER(1),
  -- The nature a return of goods sent under this one takes.
  CODIGO_NATUREZA_REVERSA   NUMBER(10,1),
  -- The IPI situation an incoming item of this nature takes by default.
  CST_PADRAO_IPI            VARCHAR2(3),
  CONSTRAINT PK_NATUREZA_OPERACAO PRIMARY KEY (CODIGO_NATUREZA_OPERACAO)
);

CREATE SEQUENCE VELDA_MAT.SQ_INUTILIZACAO_NFE START WITH 1 INCREMENT BY 1 NOCACHE;
-- Voided or reserved note numbers; an order's reservation is one row of NUMERO_INICIAL = NUMERO_FINAL.
CREATE TABLE VELDA_MAT.INUTILIZACAO_NFE (
  ID_INUTILIZACAO_NFE  NUMBER(10) NOT NULL,
  SERIE                VARCHAR2(3),
  NUMERO_INICIAL       NUMBER(10),
  NUMERO_FINAL         NUMBER(10),
  MOTIVO               VARCHAR2(255),
  USUARIO_CRIACAO      VARCHAR2(30),
  DATA_CRIACAO         DATE,
  CODIGO_EMPRESA       NUMBER(5),
  SEQUENCIAL_PEDIDO    NUMBER(10),
  -- The authority's protocol of a voiding, its operation (0 incoming, 1 outgoing) and the component's reply.
  NUMERO_PROTOCOLO     VARCHAR2(20),
  INDICADOR_OPERACAO   NUMBER(1),
  XML                  CLOB,
  CONSTRAINT PK_INUTILIZACAO_NFE PRIMARY KEY (ID_INUTILIZACAO_NFE)
);

-- Warehouses; "Estoque de Terceiro" ones name the third party's entity.
CREATE TABLE VELDA_MAT.ALMOXARIFADO (
  CODIGO_ALMOXARIFADO      NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  TIPO                     VARCHAR2(30),
  ID_ENTIDADE_RELACIONADA  NUMBER(10),
  -- The company a stock location belongs to (a transfer's destination company).
  CODIGO_EMPRESA           NUMBER(5),
  CONSTRAINT PK_ALMOXARIFADO PRIMARY KEY (CODIGO_ALMOXARIFADO)
);
CREATE VIEW VELDA_MAT.V_ALMOXARIFADO AS
  SELECT CODIGO_ALMOXARIFADO, DESCRICAO, TIPO, ID_ENTIDADE_RELACIONADA, DESCRICAO NOME, CODIGO_EMPRESA
    FROM VELDA_MAT.ALMOXARIFADO;
-- Cold-storage chambers of a warehouse and the addresses (positions) in them; a chamber marked
-- NAO_DISPONIVEL_VENDA keeps its stock out of sales.
CREATE TABLE VELDA_MAT.CAMARA (
  ID_CAMARA             NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO   NUMBER(10),
  DESCRICAO             VARCHAR2(60),
  NAO_DISPONIVEL_VENDA  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CAMARA PRIMARY KEY (ID_CAMARA)
);
CREATE TABLE VELDA_MAT.ENDERECO_ALMOXARIFADO (
  ID_ENDERECO_ALMOXARIFADO  NUMBER(10) NOT NULL,
  ID_CAMARA                 NUMBER(10),
  DESCRICAO                 VARCHAR2(60),
  CONSTRAINT PK_ENDERECO_ALMOXARIFADO PRIMARY KEY (ID_ENDERECO_ALMOXARIFADO)
);
-- The materials a stock location holds.
CREATE TABLE VELDA_MAT.ESTOQUE (
  CODIGO_ALMOXARIFADO  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL      NUMBER(10) NOT NULL,
  QUANTIDADE           NUMBER,
  -- 0: the warehouse is deactivated for the material.
  ATIVO                NUMBER(1) DEFAULT 1
);
CREATE INDEX VELDA_MAT.IX_ESTOQUE_MATERIAL ON VELDA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO);

-- The order list counts and reads each order's notes.
CREATE INDEX VELDA_MAT.IX_NOTA_SAIDA_PEDIDO ON VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_PEDIDO);
-- The fiscal-notes register joins each note to the note it refers to by its NF-e row.
CREATE INDEX VELDA_MAT.IX_NOTA_SAIDA_NOTA_FISCAL ON VELDA_MAT.NOTA_SAIDA (ID_NOTA_FISCAL);
-- The invoicing screen and the invoiced-notes list read the notes of a loading list.
CREATE INDEX VELDA_MAT.IX_NOTA_SAIDA_ROMANEIO ON VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_ROMANEIO);

-- Outgoing notes of loading lists and their returns; the suppliers of entry notes.
CREATE TABLE VELDA_MAT.NOTA_DEVOLUCAO (
  ID_NOTA_DEVOLUCAO          NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  CODIGO_FORNECEDOR          NUMBER(10),
  CONSTRAINT PK_NOTA_DEVOLUCAO PRIMARY KEY (ID_NOTA_DEVOLUCAO)
);
-- The invoice payments of payable titles abated by a goods return.
CREATE TABLE VELDA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (
  ID_NOTA_DEVOLUCAO_ABATIMENTO NUMBER(10) NOT NULL,
  ID_NOTA_DEVOLUCAO          NUMBER(10) NOT NULL,
  ID_PAGAMENTO_FATURA        NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_DEVOLUCAO_ABATIMENTO PRIMARY KEY (ID_NOTA_DEVOLUCAO_ABATIMENTO)
);
CREATE TABLE VELDA_MAT.FORNECEDOR (
  CODIGO_FORNECEDOR  NUMBER(10) NOT NULL,
  ID_ENTIDADE        NUMBER(10),
  RAZAO_SOCIAL       VARCHAR2(100),
  CGC                VARCHAR2(20),
  UF                 VARCHAR2(2),
  -- 0 none, 1 distributor, 2 manufacturer, 3 logistics operator, 4 importer.
  NATUREZA_ESTABELECIMENTO NUMBER(2),
  -- The counterpart of a return note on the fiscal-notes register.
  ENDERECO               VARCHAR2(100),
  NUMERO                 VARCHAR2(10),
  BAIRRO                 VARCHAR2(60),
  CIDADE                 VARCHAR2(60),
  CEP                    VARCHAR2(10),
  INSCRICAO              VARCHAR2(20),
  -- The head office's CNPJ of a branch supplier.
  CGC_MATRIZ         VARCHAR2(20),
  -- Payables: "I" inactive, trade name, person type and the supplier's bank account.
  SITUACAO           VARCHAR2(1),
  NOME_FANTASIA      VARCHAR2(100),
  TIPO_PESSOA        VARCHAR2(1),
  CODIGO_BANCO       NUMBER(5),
  CODIGO_AGENCIA     VARCHAR2(10),
  DIGITO_AGENCIA     VARCHAR2(2),
  CONTA_CORRENTE     VARCHAR2(20),
  DIGITO_CONTA_CORRENTE VARCHAR2(2),
  -- The account the payment modalities propose and "Atualizar Fornecedor" writes (kept as typed, with
  -- leading zeros and check letters), its type ("1" current, "2" savings) and the supplier's PIX key.
  CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
  TIPO_CONTA         VARCHAR2(2),
  TIPO_CHAVE         VARCHAR2(2),
  CHAVE_PIX          VARCHAR2(100),
  FORMA_CALCULO_DIFAL      VARCHAR2(1),
  LIMINAR_EXCLUIR_ICMS_BASE_PIS NUMBER(1),
  FONE               VARCHAR2(20),
  -- The commitment the supplier's payable titles are charged to.
  CODIGO_EMPENHO     NUMBER(10),
  -- 1: the supplier pays the social-security contribution on its gross revenue (CPRB).
  PREVIDENCIA_SOBRE_RECEITA_BRU  NUMBER(1),
  CONSTRAINT PK_FORNECEDOR PRIMARY KEY (CODIGO_FORNECEDOR)
);

-- Entry categories: whether they move stock and which movement reverses them.
CREATE TABLE VELDA_MAT.CATEGORIA_NOTA_ENTRADA (
  SEQUENCIAL_CATEGORIA_NOTA_ENT   NUMBER(10) NOT NULL,
  DESCRICAO                       VARCHAR2(60),
  ATUALIZA_ESTOQUE_ENTRADA        VARCHAR2(1),
  TIPO_MOVIMENTACAO_CANCELAMENTO  NUMBER(10),
  ID_MODELO_DOCUMENTO_EFD         NUMBER(10),
  -- 1: a note of the category calls for an occurrence report (returns an order can refer to).
  SOLICITAR_BOLETIM_OCORRENCIA    NUMBER(1),
  -- 1: a category of returns (the register's tax framing of a return).
  DEVOLUCAO              NUMBER(1),
  -- 1: notes of the category are freight (CT-e) notes, whose titles may follow the carrier's plan.
  FRETE                           NUMBER(1),
  -- 1: the category accepts interstate incoming operations where the recipient's state is an exception.
  PERMITIR_TRANSP_INTERESTADUAL   NUMBER(1) DEFAULT 0,
  -- The species of the payable titles of the category's notes.
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  IMPRIME_NOTA_DEVOLUCAO   NUMBER(1),
  NOTA_COMPLEMENTO         NUMBER(1),
  EXIGE_ORDEM_COMPRA_ANIMAIS NUMBER(1),
  ATIVA                    NUMBER(1) DEFAULT 1,
  UTILIZA_PERMISSAO_USUARIO NUMBER(1) DEFAULT 0,
  SOLICITA_NUMERO_RECEPCAO NUMBER(1),
  POSSUI_RECEPCAO_FISICA   NUMBER(1),
  NFE_PRODUTOR_RURAL       NUMBER(1),
  OBRIGATORIO_TITULO_PAGAR NUMBER(1),
  REGISTRO_88_GRF          NUMBER(1),
  CREDITO_CIAP             NUMBER(1),
  LIVRO_FISCAL             NUMBER(1),
  CONTABILIZAR             NUMBER(1),
  IMPORTACAO               NUMBER(1),
  EXIGE_OS_MNT_APLICACAO_DIRETA NUMBER(1),
  -- The kind of service order a direct-application cost line names: "M" industrial maintenance, "F" fleet.
  TIPO_OS_APLICACAO_DIRETA      VARCHAR2(1),
  REALIZAR_APONTAMENTO_RET_REM NUMBER(1),
  VALIDAR_EMISSAO_COMPRA   NUMBER(1),
  -- Switches of the XML import: documents to relate, remittance returns, box quantities, complement
  -- notes, services, transport modality, expense contracts, cattle orders, the return note's print,
  -- freight commitments and cost objects, the referenced document's account, the auxiliary quantity.
  RELACIONAR_DOCUMENTOS           NUMBER(1),
  UTILIZA_QUANTIDADE_CAIXA        NUMBER(1),
  SERVICOS                        NUMBER(1),
  ID_MODALIDADE_TRANSPORTE        NUMBER(10),
  -- The freight modality the category fixes on its transport notes ("C", "F" or a code as text).
  TIPO_FRETE                      VARCHAR2(1),
  CONTRATO_DESPESA                NUMBER(1),
  EMPENHO_FRETE                   NUMBER(10),
  OBJETO_CUSTO_FRETE              NUMBER(10),
  OBTER_CONTA_DOC_REFERENCIADO    NUMBER(1),
  INFORMAR_QTDE_AUX_MOV_ESTOQUE   NUMBER(1),
  -- The detail screen's switches: fixed-asset ICMS credit (1 values locked, 2 titles locked), ICMS
  -- transfer, reversal note, purchase order required.
  CREDITO_ICMS_ATIVO_PERMANENTE   NUMBER(1),
  NOTA_TRANSFERENCIA_ICMS         NUMBER(1),
  NFE_ESTORNO                     NUMBER(1),
  OBRIGATORIO_ORDEM_COMPRA        NUMBER(1),
  -- The detail screen's tabs and groups: the tax book and debit account (taxes tab), PIS/COFINS
  -- bookkeeping, equipment history, invoices, supply orders, material reception, the CAT 108/2013
  -- import, commission and freight closings, stock, the C100 register, manual related documents.
  CONTA_DEBITO                    NUMBER(1),
  INCLUIR_ESC_PIS_COFINS          NUMBER(1),
  INFORMAR_EQUIPAMENTO_ITEM       NUMBER(1),
  UTILIZA_INVOICE                 NUMBER(1),
  EXIGE_ORDEM_ABASTECIMENTO       NUMBER(1),
  POSSUI_RECEPCAO_MATERIAL        NUMBER(1),
  PORTARIA_CAT108_2013            NUMBER(1),
  VALIDA_COMISSAO                 NUMBER(1),
  VALIDA_COMISSAO_COMPRA          NUMBER(1),
  VALIDA_FECHAMENTO_FRETE_COMPRA  NUMBER(1),
  ESTOQUE                         NUMBER(1),
  EFD_REGISTROC100                NUMBER(1),
  PERMITIR_DIGITACAO_MANUAL       NUMBER(1),
  -- Not 0: the category refunds ICMS ST, its items need no ICMS of their own.
  RESSARCIMENTO_ST                NUMBER(1) DEFAULT 0,
  -- 1: each item of the category's notes distributes its cost over cost objects.
  OBJETO_CUSTO_ITEM_NOTA_ENTRADA  NUMBER(1) DEFAULT 0,
  -- The credits a new item of the category starts with.
  CREDITA_ICMS                    NUMBER(1),
  CREDITA_IPI                     NUMBER(1),
  CREDITA_DIFERENCIAL_ALIQUOTA    NUMBER(1),
  -- Fixed assets entered by the category's items (1) and how: "A" acquisition, "T" transfer, "R" return.
  CONTROLE_PATRIMONIAL            NUMBER(1),
  OPERACAO_CONTROLE_PATRIMONIAL   VARCHAR2(1),
  -- A special ICMS regime: CST "090" keeps a typed rate and base, and the relief entries stay open.
  POSSUI_REGIME_ESPECIAL          NUMBER(1),
  -- 1: the items' financial distribution may take the supplier's trip expenses.
  UTILIZA_DESPESA_VIAGEM          NUMBER(1),
  CONSTRAINT PK_CATEGORIA_NOTA_ENTRADA PRIMARY KEY (SEQUENCIAL_CATEGORIA_NOTA_ENT)
);
-- The GS1 ranges granted to the group: a contract (company prefix) and the first and last product
-- numbers of each standard.
-- The recipient states where an entry category takes any incoming operation.
CREATE TABLE VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP (
  SEQUENCIAL_CATEGORIA_NOTA_ENT  NUMBER(10) NOT NULL,
  UF                             VARCHAR2(2) NOT NULL,
  CONSTRAINT PK_CATEGORIA_EXCECAO_UF_CFOP PRIMARY KEY (SEQUENCIAL_CATEGORIA_NOTA_ENT, UF)
);
CREATE TABLE VELDA_MAT.EAN_HOMOLOGADO (
  ID_EAN_HOMOLOGADO    NUMBER(10) NOT NULL,
  PADRAO_CODIGO_BARRA  VARCHAR2(2),
  CONTRATO             VARCHAR2(12),
  NUMERO_INICIAL       NUMBER(10),
  NUMERO_FINAL         NUMBER(10),
  CONSTRAINT PK_EAN_HOMOLOGADO PRIMARY KEY (ID_EAN_HOMOLOGADO)
);
CREATE TABLE VELDA_MAT.TRIBUTACAO_ENTRADA (
  SEQUENCIAL_TRIBUTACAO_ENTRADA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10) NOT NULL,
  CODIGO_TIPO_IMPOSTO            NUMBER(3),
  BASE_CALCULO                   NUMBER(15,2),
  ALIQUOTA                       NUMBER(7,2),
  IMPOSTO_CREDITADO              NUMBER(15,2),
  -- The nature of operation (CFOP) of the line; 'A' for a line the tax package generated.
  CODIGO_NATUREZA_OPERACAO       VARCHAR2(10),
  ORIGEM                         VARCHAR2(1),
  CODIGO_TIPO_TRIBUTACAO         NUMBER(3),
  OBSERVACOES                    VARCHAR2(400),
  -- Set on the ICMS rate-difference (DIFAL) lines.
  DIFERENCIAL_ALIQUOTA           NUMBER(7,2),
  -- Other taxes: 0 for a tax withheld at source, the retention type, 1 when the value was typed by hand.
  DESTACADO                      NUMBER(1),
  ID_TIPO_RETENCAO_IRRF          NUMBER(10),
  LIBERADO_IMPOSTO_CREDITADO     NUMBER(1),
  CONSTRAINT PK_TRIBUTACAO_ENTRADA PRIMARY KEY (SEQUENCIAL_TRIBUTACAO_ENTRADA)
);
CREATE SEQUENCE VELDA_MAT.SQ_TRIBUTACAO_ENTRADA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_MAT.SQ_LOTE_VALIDADE START WITH 1 INCREMENT BY 1 NOCACHE;
-- The default remark of a tax line per nature, tax type and taxation type (company NULL: every company).
CREATE TABLE VELDA_MAT.OBSERVACAO_IMPOSTO (
  SEQUENCIAL_NATUREZA_OPERACAO  NUMBER(10),
  CODIGO_TIPO_IMPOSTO           NUMBER(3),
  CODIGO_TIPO_TRIBUTACAO        NUMBER(3),
  CODIGO_EMPRESA                NUMBER(5),
  OBSERVACAO                    VARCHAR2(400),
  -- The credit rate of the tax for the operation code, percent.
  ALIQUOTA                      NUMBER(7,4)
);
-- The tax lines with their taxation text and the nature's name, as the note's tax grids show them.
CREATE VIEW VELDA_MAT.V_TRIBUTACAO_ENTRADA AS
SELECT T.*,
       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',
              5, 'Substituição Tributária') TRIBUTACAO,
       N.NOME DESCRICAO_NATUREZA_OPERACAO, R.CODIGO_RETENCAO, R.DESCRICAO DESCRICAO_CODIGO_RETENCAO
  FROM VELDA_MAT.TRIBUTACAO_ENTRADA T
  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO
  LEFT JOIN VELDA_FIS.TIPO_RETENCAO_IRRF R ON R.ID_TIPO_RETENCAO_IRRF = T.ID_TIPO_RETENCAO_IRRF;

-- The cost lines of an incoming note ('M' typed, 'A' generated from the items).
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_CUSTO (
  ID_NOTA_ENTRADA_CUSTO    NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_EMPENHO           NUMBER(10),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_CONTA_CONTABIL    NUMBER(10),
  VALOR                    NUMBER(15,2),
  ORIGEM                   VARCHAR2(1),
  CONSTRAINT PK_NOTA_ENTRADA_CUSTO PRIMARY KEY (ID_NOTA_ENTRADA_CUSTO)
);
CREATE INDEX VELDA_MAT.IX_NOTA_ENTRADA_CUSTO_NOTA ON VELDA_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA_CUSTO START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_MAT.ARQUIVO_TEXTO_NFE (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  NFE                    CLOB,
  DATA_CRIACAO           DATE,
  USUARIO_CRIACAO        VARCHAR2(30),
  CONSTRAINT PK_ARQUIVO_TEXTO_NFE PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);

CREATE TABLE VELDA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  NFE                      CLOB,
  DATA_CRIACAO             DATE,
  USUARIO_CRIACAO          VARCHAR2(30),
  CONSTRAINT PK_ARQUIVO_TEXTO_NFE_ENTRADA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA)
);

-- Outgoing notes whose totals diverge from their electronic document.
CREATE TABLE VELDA_MAT.NOTA_SAIDA_DIVERGENCIA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  OBSERVACAO             VARCHAR2(400),
  -- What the database validation of a typed note found: the rule and the two values compared.
  DESCRICAO              VARCHAR2(4000),
  VALOR_A                NUMBER(15,2),
  VALOR_B                NUMBER(15,2)
);
-- Documents a typed note refers to: an NF-e of the system or another issuer's access key.
CREATE TABLE VELDA_MAT.NOTA_SAIDA_DOCUMENTOS (
  ID_NOTA_SAIDA_DOCUMENTOS     NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL_REFERENCIADA  NUMBER(10),
  CHAVE_ACESSO                 VARCHAR2(44),
  CONSTRAINT PK_NOTA_SAIDA_DOCUMENTOS PRIMARY KEY (ID_NOTA_SAIDA_DOCUMENTOS)
);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_SAIDA_DOCUMENTO START WITH 1 INCREMENT BY 1 NOCACHE;
-- Service orders and containers a typed note carries (categories that ask for a third party's OS).
CREATE TABLE VELDA_MAT.NOTA_SAIDA_ORDEM_SERVICO (
  ID_NOTA_SAIDA_ORDEM_SERVICO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10) NOT NULL,
  NUMERO_OS                    VARCHAR2(30),
  NUMERO_CONTAINER             VARCHAR2(30),
  TIPO_CONTAINER               VARCHAR2(10),
  CONSTRAINT PK_NOTA_SAIDA_ORDEM_SERVICO PRIMARY KEY (ID_NOTA_SAIDA_ORDEM_SERVICO)
);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO START WITH 1 INCREMENT BY 1 NOCACHE;

-- A return note goes back to its supplier; the incoming notes it returns, each with its entry category.
CREATE TABLE VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (
  ID_ENTRADA_NOTA_DEVOLUCAO  NUMBER(10) NOT NULL,
  ID_NOTA_DEVOLUCAO          NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10) NOT NULL,
  CONSTRAINT PK_ENTRADA_NOTA_DEVOLUCAO PRIMARY KEY (ID_ENTRADA_NOTA_DEVOLUCAO)
);

-- Stock transfers tied to a note, and the service items of a typed note.
CREATE TABLE VELDA_MAT.TRANSFERENCIA (
  ID_TRANSFERENCIA       NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  CODIGO_ALMOXARIFADO_DESTINO  NUMBER(10),
  CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (ID_TRANSFERENCIA)
);
CREATE TABLE VELDA_MAT.ITEM_NOTA_SERVICO (
  SEQUENCIAL_ITEM_NOTA_SERVICO   NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
  TIPO                           VARCHAR2(1),
  CODIGO_PRODUTO                 VARCHAR2(20),
  SEQUENCIAL_PRODUTO             NUMBER(10),
  CODIGO_MATERIAL                NUMBER(10),
  DESCRICAO                      VARCHAR2(1400),
  CODIGO_UNIDADE_MEDIDA          VARCHAR2(6),
  CODIGO_NCM                     VARCHAR2(10),
  CODIGO_ALMOXARIFADO            NUMBER(10),
  CODIGO_NATUREZA_OPERACAO       NUMBER(10),
  CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(5),
  SITUACAO_TRIBUTARIA_IPI        VARCHAR2(3),
  SITUACAO_TRIBUTARIA_PIS        VARCHAR2(3),
  SITUACAO_TRIBUTARIA_COFINS     VARCHAR2(3),
  MOTIVO_DESONERACAO_ICMS        NUMBER(2),
  COD_AJUSTE_ICMS_DESONERADO     VARCHAR2(20),
  POSSUI_RESOLUCAO_ICMS_SEFAZ    NUMBER(1) DEFAULT 0,
  MODALIDADE_ICMS                NUMBER(1),
  MODALIDADE_ICMS_ST             NUMBER(1),
  BASE_ICMS_MANUAL               NUMBER(1) DEFAULT 0,
  BASE_ICMS_ST_MANUAL            NUMBER(1) DEFAULT 0,
  BASE_PIS_MANUAL                NUMBER(1) DEFAULT 0,
  BASE_COFINS_MANUAL             NUMBER(1) DEFAULT 0,
  OPERACAO_ST_DIEF               VARCHAR2(10),
  FORMATO_ICMS_ST_RETIDO         VARCHAR2(10),
  FORMA_CALCULO_DIFAL            VARCHAR2(1),
  UF_CONSUMO                     VARCHAR2(2),
  IVA_INCISO                     VARCHAR2(20),
  COD_AJUSTE_CREDITO_PRESUMIDO   VARCHAR2(20),
  ID_HISTORICO_CRED_PRESUMIDO    NUMBER(10),
  COD_AJUSTE_PRESUMIDO_APURACAO  VARCHAR2(20),
  ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
  ID_OBSERVACAO_PIS_COFINS       NUMBER(10),
  CODIGO_PRODUTO_ANP             NUMBER(10),
  DESCRICAO_PRODUTO_ANP          VARCHAR2(200),
  NUMERO_DRAWNBACK               VARCHAR2(20),
  ID_TIPO_BAIXA_BEM              NUMBER(10),
  OBSERVACAO_BAIXA_BEM           VARCHAR2(400),
  CODIGO_OBJETO_CUSTO_BEM        NUMBER(10),
  ID_LOCAL_BEM                   NUMBER(10),
  RESPONSAVEL_BEM                VARCHAR2(100),
  OBSERVACAO_LOCAL_BEM           VARCHAR2(400),
  QUANTIDADE                     NUMBER,
  PESO                           NUMBER,
  VALOR_UNITARIO                 NUMBER,
  VALOR_UNITARIO_PAUTA           NUMBER,
  DESCONTO_PERCENTUAL            NUMBER,
  DESCONTO_VALOR                 NUMBER,
  VALOR_TOTAL                    NUMBER,
  DESPESAS_ACESSORIAS            NUMBER,
  ICMS                           NUMBER,
  REDUCAO_BASE_ICMS              NUMBER,
  BASE_CALCULO_ICMS              NUMBER,
  ALIQUOTA_ICMS_NFE              NUMBER,
  VALOR_ICMS_NFE                 NUMBER,
  ICMS_DIFERIDO                  NUMBER,
  ALIQUOTA_DESONERACAO           NUMBER,
  VALOR_DESONERACAO              NUMBER,
  BASE_CALCULO_ICMS_ST           NUMBER,
  ALIQUOTA_ICMS_ST               NUMBER,
  REDUCAO_BASE_ICMS_ST           NUMBER,
  VALOR_ICMS_ST                  NUMBER,
  BASE_CALCULO_ICMS_ST_RETIDO    NUMBER,
  ALIQUOTA_ICMS_ST_RETIDO        NUMBER,
  ALIQUOTA_RED_ICMS_ST_RETIDO    NUMBER,
  VALOR_ICMS_ST_RETIDO           NUMBER,
  IPI                            NUMBER,
  IPI_VALOR                      NUMBER,
  BASE_CALCULO_IPI               NUMBER,
  ALIQUOTA_IPI_NFE               NUMBER,
  VALOR_IPI_NFE                  NUMBER,
  ALIQUOTA_PERCENTUAL_PIS        NUMBER,
  ALIQUOTA_PERCENTUAL_COFINS     NUMBER,
  BASE_CALCULO_PIS               NUMBER,
  BASE_CALCULO_COFINS            NUMBER,
  VALOR_PIS_NFE                  NUMBER,
  VALOR_COFINS_NFE               NUMBER,
  INSS                           NUMBER,
  IRRF                           NUMBER,
  ISS                            NUMBER,
  BASE_CALCULO_ISS               NUMBER,
  VALOR_ISS                      NUMBER,
  BASE_CALCULO_ICMS_UF_DESTINO   NUMBER,
  ALIQ_ICMS_INTERNA_UF_DESTINO   NUMBER,
  ALIQUOTA_ICMS_INTER            NUMBER,
  ALIQ_INT_REDUCAO_DEST_DIFAL    NUMBER,
  PERCENTUAL_ICMS_INTER_PART     NUMBER,
  PERCENTUAL_COMBATE_POBREZA     NUMBER,
  VALOR_COMBATE_POBREZA          NUMBER,
  VALOR_ICMS_INTER_UF_DESTINO    NUMBER,
  VALOR_ICMS_INTER_UF_REM        NUMBER,
  ALIQUOTA_CREDITO_PRESUMIDO     NUMBER,
  ALIQUOTA_CREDITO_PRESUMIDO_MT  NUMBER,
  ALIQUOTA_RETENCAO              NUMBER,
  BASE_CREDITO_PRESUMIDO         NUMBER,
  VALOR_CREDITO_PRESUMIDO        NUMBER,
  VALOR_RETENCAO                 NUMBER,
  QBCMONORETEN                   NUMBER,
  ADREMICMSRETEN                 NUMBER,
  VICMSMONORETEN                 NUMBER,
  QBCMONORET                     NUMBER,
  ADREMICMSRET                   NUMBER,
  VICMSMONORET                   NUMBER,
  VICMSMONOOP                    NUMBER,
  VICMSMONODIF                   NUMBER,
  PERCENTUAL_INDICE_MISTURA      NUMBER,
  PERCENTUAL_DESTINO             NUMBER,
  MOTREDADREM                    NUMBER(2) DEFAULT 9,
  -- The asset an item moves and where the asset stood before the note (given back on cancelling).
  -- The CSLL and IR rates a service item withholds (the service notes' TX2).
  ALIQUOTA_CSLL                  NUMBER,
  ALIQUOTA_IR                    NUMBER,
  ID_BEM                         NUMBER(10),
  OBJETO_CUSTO_BEM_ANTERIOR      NUMBER(10),
  ID_LOCAL_BEM_ANTERIOR          NUMBER(10),
  RESPONSAVEL_BEM_ANTERIOR       VARCHAR2(60),
  SITUACAO_ANTERIOR              VARCHAR2(2),
  OBSERVACAO_LOCAL_BEM_ANTERIOR  VARCHAR2(200),
  -- The item's share of the note's discount lines and of its freight, kept by the database's apportionment.
  VALOR_DESCONTO_RATEIO          NUMBER(15,2),
  VALOR_FRETE_RATEIO             NUMBER(15,2),
  -- The cattle species a stand-alone item sells (the note detail lists it as kind "M").
  ID_ESPECIE_GADO                NUMBER(10),
  CONSTRAINT PK_ITEM_NOTA_SERVICO PRIMARY KEY (SEQUENCIAL_ITEM_NOTA_SERVICO)
);
CREATE INDEX VELDA_MAT.IX_ITEM_NOTA_SERVICO_NOTA ON VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_NOTA_SAIDA);
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_NOTA_SERVICO START WITH 1 INCREMENT BY 1 NOCACHE;
-- The goods (fixed assets) of an item and its export ties (incoming notes of an indirect export and
-- outgoing batch-formation remittances).
CREATE TABLE VELDA_MAT.ITEM_NOTA_SERVICO_BEM (
  ID_ITEM_NOTA_SERVICO_BEM      NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_NOTA_SERVICO  NUMBER(10),
  ID_BEM                        NUMBER(10),
  CONSTRAINT PK_ITEM_NOTA_SERVICO_BEM PRIMARY KEY (ID_ITEM_NOTA_SERVICO_BEM)
);
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_NOTA_SERVICO_BEM START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.ITEM_NOTA_EXPORTACAO (
  ID_ITEM_NOTA_EXPORTACAO       NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_NOTA_SERVICO  NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA         NUMBER(10),
  QUANTIDADE                    NUMBER,
  CODIGO_MATERIAL               NUMBER(10),
  QUANTIDADE_EXPORTADA          NUMBER(15,4),
  NUMERO_RE                     VARCHAR2(20),
  CONSTRAINT PK_ITEM_NOTA_EXPORTACAO PRIMARY KEY (ID_ITEM_NOTA_EXPORTACAO)
);
-- A typed note item's export tie: the material exported, how much and under which registration (R.E.).
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_NOTA_EXPORTACAO START WITH 1 INCREMENT BY 1 NOCACHE;
-- Assets (fixed assets the typed notes move): where each stands and who answers for it.
CREATE TABLE VELDA_MAT.BEM (
  ID_BEM            NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(100),
  OBJETO_CUSTO      NUMBER(10),
  ID_LOCAL_BEM      NUMBER(10),
  RESPONSAVEL       VARCHAR2(60),
  SITUACAO          VARCHAR2(2),
  OBSERVACAO_LOCAL  VARCHAR2(200),
  CONSTRAINT PK_BEM PRIMARY KEY (ID_BEM)
);
CREATE TABLE VELDA_MAT.CODIGO_ATIVIDADE (
  CODIGO_ATIVIDADE  VARCHAR2(20) NOT NULL,
  DESCRICAO         VARCHAR2(200),
  CONSTRAINT PK_CODIGO_ATIVIDADE PRIMARY KEY (CODIGO_ATIVIDADE)
);

-- The company's last printed outgoing-note number (advanced by the print layouts' write-back).
CREATE TABLE VELDA_MAT.NOTA_SAIDA_SEQUENCIA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  SEQUENCIA_NOTA  NUMBER(10),
  CONSTRAINT PK_NOTA_SAIDA_SEQUENCIA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Counter of the electronic-note numbers per company and kind ('NS', 'NFS', 'NSP'), kept by
-- VELDA_MAT.GERAR_NUMERO_NFE.
CREATE TABLE VELDA_MAT.NUMERO_NFE (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  TIPO            VARCHAR2(3) NOT NULL,
  ULTIMO_NUMERO   NUMBER(10),
  CONSTRAINT PK_NUMERO_NFE PRIMARY KEY (CODIGO_EMPRESA, TIPO)
);

-- Keys of outgoing notes added by hand on the invoiced-notes list.
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_SAIDA START WITH 900000 INCREMENT BY 1 NOCACHE;

-- Discounts of an outgoing note by type (PR, ES, CO, TR, SF, IC).
CREATE TABLE VELDA_MAT.NOTA_SAIDA_DESCONTO (
  ID_NOTA_SAIDA_DESCONTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10) NOT NULL,
  TIPO                    VARCHAR2(2),
  PERCENTUAL              NUMBER(7,2),
  VALOR                   NUMBER(15,2),
  CONSTRAINT PK_NOTA_SAIDA_DESCONTO PRIMARY KEY (ID_NOTA_SAIDA_DESCONTO)
);

-- The receipt stubs of outgoing notes that came back signed.
CREATE TABLE VELDA_MAT.NOTA_SAIDA_CANHOTO (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  DATA_RECEBIMENTO       DATE,
  USUARIO                VARCHAR2(30)
);

-- A material's block history: its latest entry ("B" blocked) decides.
CREATE TABLE VELDA_MAT.HISTORICO_BLOQUEIO_MATERIAL (
  ID_HISTORICO_BLOQUEIO_MATERIAL  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
  DATA                            DATE,
  TIPO                            VARCHAR2(1),
  CONSTRAINT PK_HISTORICO_BLOQUEIO_MATERIAL PRIMARY KEY (ID_HISTORICO_BLOQUEIO_MATERIAL)
);

-- Fiscal-notes register: the change history of an outgoing note and the items of a return's incoming notes.
CREATE TABLE VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (
  ID_HISTORICO_ALTERACAO_NF_SAIDA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA            NUMBER(10) NOT NULL,
  DATA                             DATE,
  USUARIO                          VARCHAR2(30),
  NOME_TABELA                      VARCHAR2(60),
  NOME_CAMPO                       VARCHAR2(2000),
  VALOR_ANTERIOR                   VARCHAR2(4000),
  VALOR_NOVO                       VARCHAR2(4000),
  CONSTRAINT PK_HISTORICO_ALTERACAO_NF_SAIDA PRIMARY KEY (ID_HISTORICO_ALTERACAO_NF_SAIDA)
);
CREATE INDEX VELDA_MAT.IX_HIST_ALT_NF_SAIDA_NOTA ON VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (SEQUENCIAL_NOTA_SAIDA);

CREATE TABLE VELDA_MAT.ITEM_NOTA_DEVOLUCAO (
  ID_ITEM_NOTA_DEVOLUCAO     NUMBER(10) NOT NULL,
  ID_ENTRADA_NOTA_DEVOLUCAO  NUMBER(10) NOT NULL,
  -- The item of a return: the material taken back, its typed and stock quantities, values and tax picture.
  CODIGO_MATERIAL               NUMBER(10),
  CODIGO_ALMOXARIFADO           NUMBER(10),
  CODIGO_UNIDADE_DIGITADA       VARCHAR2(6),
  QUANTIDADE_DIGITADA           NUMBER(15,4),
  QUANTIDADE                    NUMBER(15,4),
  VALOR_UNITARIO                NUMBER(15,6),
  CODIGO_NATUREZA_OPERACAO      NUMBER(10),
  CODIGO_NCM                    VARCHAR2(10),
  SITUACAO_TRIBUTARIA_ICMS      VARCHAR2(5),
  SITUACAO_TRIBUTARIA_IPI       VARCHAR2(3),
  SITUACAO_TRIBUTARIA_PIS       VARCHAR2(3),
  SITUACAO_TRIBUTARIA_COFINS    VARCHAR2(3),
  -- Tax values keep what the item forms compute (no scale): the note's tax summary is built from them.
  BASE_CALCULO_ICMS             NUMBER(15,2),
  ALIQUOTA_ICMS_NFE             NUMBER(7,4),
  VALOR_ICMS_NFE                NUMBER,
  BASE_CALCULO_ICMS_ST          NUMBER(15,2),
  ALIQUOTA_ICMS_ST              NUMBER(7,4),
  VALOR_ICMS_ST                 NUMBER,
  BASE_CALCULO_IPI              NUMBER(15,2),
  ALIQUOTA_IPI_NFE              NUMBER(7,4),
  VALOR_IPI_NFE                 NUMBER(15,2),
  BASE_CALCULO_PIS              NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_PIS       NUMBER(7,4),
  VALOR_PIS_NFE                 NUMBER,
  BASE_CALCULO_COFINS           NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_COFINS    NUMBER(7,4),
  VALOR_COFINS_NFE              NUMBER,
  DIFAL_BASE_ICMS_DESTINO       NUMBER(15,2),
  DIFAL_ALIQUOTA_ICMS_DESTINO   NUMBER(7,4),
  DIFAL_VALOR_ICMS_DESTINO      NUMBER(15,2),
  DIFAL_ALIQUOTA_REDUCAO_DESTINO NUMBER(7,4),
  DIFAL_PERCENTUAL_PARTILHA     NUMBER(7,4),
  DIFAL_PERCENTUAL_POBREZA      NUMBER(7,4),
  DIFAL_VALOR_COMBATE_POBREZA   NUMBER(15,2),
  DIFAL_VALOR_ICMS_INICIO       NUMBER(15,2),
  DIFAL_ALIQUOTA_INTERESTADUAL  NUMBER(7,4),
  OPERACAO_ST_DIEF              VARCHAR2(10),
  ICMS_DIFERIDO                 NUMBER(7,4),
  FORMA_CALCULO_DIFAL           VARCHAR2(1),
  GERA_ESTORNO_DEBITO_INDEVIDO  NUMBER(1),
  PERC_MERCADORIA_DEVOLVIDA     NUMBER(7,4),
  VALOR_IPI_DEVOLVIDO           NUMBER(15,2),
  -- The return's own tax picture: the ICMS on the supplier's note, the PIS/COFINS situation that governs
  -- the base deductions, the base reduction, the pauta modes and the item's share of freight and expenses.
  VALOR_ICMS_DESTACADO_NFE      NUMBER,
  ST_NOTA_ENTRADA_PIS_COFINS    VARCHAR2(3),
  REDUCAO_BASE_ICMS             NUMBER(7,4),
  MODALIDADE_ICMS               NUMBER(1),
  MODALIDADE_ICMS_ST            NUMBER(1),
  DESPESAS_ACESSORIAS           NUMBER(15,2),
  VALOR_FRETE                   NUMBER(15,2),
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1),
  -- Monophasic (ad rem) ICMS of fuels.
  QBCMONORETEN                  NUMBER(15,4),
  ADREMICMSRETEN                NUMBER(15,4),
  VICMSMONORETEN                NUMBER(15,2),
  PERCENTUAL_DESTINO            NUMBER(7,4),
  MOTREDADREM                   NUMBER(1),
  QBCMONORET                    NUMBER(15,4),
  ADREMICMSRET                  NUMBER(15,4),
  VICMSMONORET                  NUMBER(15,2),
  VICMSMONOOP                   NUMBER(15,2),
  VICMSMONODIF                  NUMBER(15,2),
  PERCENTUAL_INDICE_MISTURA     NUMBER(7,4),
  CONSTRAINT PK_ITEM_NOTA_DEVOLUCAO PRIMARY KEY (ID_ITEM_NOTA_DEVOLUCAO)
);
CREATE INDEX VELDA_MAT.IX_ITEM_NOTA_DEV_ENTRADA ON VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO);
-- ---- Instalments of incoming notes ----
-- The payable titles an incoming note's instalments settle (an advance taken into a note included) and
-- the amount each one paid.
CREATE TABLE VELDA_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_VENCIMENTO    NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR  NUMBER(10),
  VALOR_PAGO               NUMBER(15,2),
  CONSTRAINT PK_VENCIMENTOS_NOTA PRIMARY KEY (SEQUENCIAL_VENCIMENTO)
);
CREATE INDEX VELDA_MAT.IX_VENCIMENTOS_NOTA_TITULO ON VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VELDA_MAT.IX_VENCIMENTOS_NOTA_NOTA ON VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA);
-- Files attached to an incoming invoice.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_ANEXOS (
  ID_NOTA_ENTRADA_ANEXOS   NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(250),
  NOME_ARQUIVO             VARCHAR2(250),
  ARQUIVO                  BLOB,
  CONSTRAINT PK_NOTA_ENTRADA_ANEXOS PRIMARY KEY (ID_NOTA_ENTRADA_ANEXOS)
);
CREATE INDEX VELDA_MAT.IX_NOTA_ENTRADA_ANEXOS_NOTA ON VELDA_MAT.NOTA_ENTRADA_ANEXOS (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA_ANEXOS START WITH 100000 INCREMENT BY 1 NOCACHE;

-- ---- Materials parameters of a company ----
-- The connection type and voltage group the import's material checks read.
CREATE TABLE VELDA_MAT.PARAMETRO_MATERIAIS (
  -- Refund of advances above an incoming note: "N" none, "P" asked, any other value automatic.
  RESSARCIMENTO_AUTOMATICO  VARCHAR2(1),
  -- 1: the DIFAL lines of a note get payable titles (removed with the note's last item).
  GERAR_TITULO_PAGAR_DIFAL  NUMBER(1),
  CODIGO_EMPRESA       NUMBER(5) NOT NULL,
  CODIGO_TIPO_LIGACAO  NUMBER(10),
  CODIGO_GRUPO_TENSAO  NUMBER(10),
  -- The species of payable titles whose category names none.
  SEQUENCIAL_ESPECIE_DEFAULT NUMBER(10),
  -- The text the numbering of an incoming note's payable titles is given.
  COMPLEMENTO_TITULO         VARCHAR2(30),
  -- 1: settling an incoming note's divergences asks for a user allowed to.
  PERMITE_BAIXAR_DIVERGENCIA_NE NUMBER(1) DEFAULT 0,
  -- 1: the discounts of the purchase orders count in the totals of the note that delivers them.
  CONSIDERA_DESC_OC_NE          NUMBER(1) DEFAULT 0,
  -- 1: an incoming item with a rate difference is marked "DIF (+)" at once.
  MARCAR_AUTO_NOTA_ENTRADA_DIFAL NUMBER(1),
  -- 1: a new incoming item gets the cost discount below (none for a product under PIS/COFINS substitution).
  DESCONTO_AUTOMATICO_CUSTO      NUMBER(1),
  PERCENTUAL_DESCONTO_CUSTO      NUMBER(7,4),
  CONSTRAINT PK_PARAMETRO_MATERIAIS PRIMARY KEY (CODIGO_EMPRESA)
);

-- ---- Divergences found when importing supplier XML ----
-- The authority's answer codes and the divergences recorded per import (user, key, date).
CREATE TABLE VELDA_MAT.DIVERGENCIAS_SEFAZ (
  CODIGO_RETORNO_SEFAZ  NUMBER(5) NOT NULL,
  DESCRICAO             VARCHAR2(255),
  CONSTRAINT PK_DIVERGENCIAS_SEFAZ PRIMARY KEY (CODIGO_RETORNO_SEFAZ)
);
CREATE TABLE VELDA_MAT.DIVERGENCIA_XML (
  ID_DIVERGENCIA_XML    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA        NUMBER(5),
  DATA_IMPORTACAO       DATE,
  USUARIO               VARCHAR2(30),
  CODIGO_RETORNO_SEFAZ  NUMBER(5),
  CHAVE_NFE             VARCHAR2(44),
  CONSTRAINT PK_DIVERGENCIA_XML PRIMARY KEY (ID_DIVERGENCIA_XML)
);
-- The items of a return with the return, its entry note and the material taken back.
CREATE VIEW VELDA_MAT.V_ITEM_NOTA_DEVOLUCAO AS
  SELECT I.ID_ITEM_NOTA_DEVOLUCAO, I.ID_ENTRADA_NOTA_DEVOLUCAO, I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO,
         I.CODIGO_UNIDADE_DIGITADA, I.QUANTIDADE_DIGITADA, I.QUANTIDADE, I.VALOR_UNITARIO, I.CODIGO_NCM,
         I.SITUACAO_TRIBUTARIA_ICMS, I.SITUACAO_TRIBUTARIA_IPI, I.SITUACAO_TRIBUTARIA_PIS,
         I.SITUACAO_TRIBUTARIA_COFINS, I.BASE_CALCULO_ICMS, I.ALIQUOTA_ICMS_NFE, I.VALOR_ICMS_NFE,
         I.BASE_CALCULO_ICMS_ST, I.ALIQUOTA_ICMS_ST, I.VALOR_ICMS_ST, I.BASE_CALCULO_IPI, I.ALIQUOTA_IPI_NFE,
         I.VALOR_IPI_NFE, I.BASE_CALCULO_PIS, I.ALIQUOTA_PERCENTUAL_PIS, I.VALOR_PIS_NFE,
         I.BASE_CALCULO_COFINS, I.ALIQUOTA_PERCENTUAL_COFINS, I.VALOR_COFINS_NFE, I.DIFAL_BASE_ICMS_DESTINO,
         I.DIFAL_ALIQUOTA_ICMS_DESTINO, I.DIFAL_VALOR_ICMS_DESTINO, I.DIFAL_ALIQUOTA_REDUCAO_DESTINO,
         I.DIFAL_PERCENTUAL_PARTILHA, I.DIFAL_PERCENTUAL_POBREZA, I.DIFAL_VALOR_COMBATE_POBREZA,
         I.DIFAL_VALOR_ICMS_INICIO, I.DIFAL_ALIQUOTA_INTERESTADUAL, I.OPERACAO_ST_DIEF, I.ICMS_DIFERIDO,
         I.FORMA_CALCULO_DIFAL, I.GERA_ESTORNO_DEBITO_INDEVIDO, I.PERC_MERCADORIA_DEVOLVIDA,
         I.VALOR_IPI_DEVOLVIDO, I.VALOR_ICMS_DESTACADO_NFE, I.ST_NOTA_ENTRADA_PIS_COFINS, I.REDUCAO_BASE_ICMS,
         I.MODALIDADE_ICMS, I.MODALIDADE_ICMS_ST, I.DESPESAS_ACESSORIAS, I.VALOR_FRETE,
         I.DESTACA_IPI_BASE_CALCULO_ICMS, I.QBCMONORETEN, I.ADREMICMSRETEN, I.VICMSMONORETEN,
         I.PERCENTUAL_DESTINO, I.MOTREDADREM, I.QBCMONORET, I.ADREMICMSRET, I.VICMSMONORET, I.VICMSMONOOP,
         I.VICMSMONODIF, I.PERCENTUAL_INDICE_MISTURA,
         -- The return's CFOP; the nature and situation of the incoming item it returns stay apart.
         I.CODIGO_NATUREZA_OPERACAO CODIGO_NATUREZA_DEVOLUCAO,
         (SELECT MIN(IE.CODIGO_NATUREZA_OPERACAO) FROM VELDA_MAT.ITEM_ENTRADA IE
           WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = I.CODIGO_MATERIAL)
           CODIGO_NATUREZA_OPERACAO,
         (SELECT MIN(IE.CODIGO_SITUACAO_TRIBUTARIA) FROM VELDA_MAT.ITEM_ENTRADA IE
           WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = I.CODIGO_MATERIAL)
           CODIGO_SITUACAO_TRIBUTARIA,
         E.ID_NOTA_DEVOLUCAO, E.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, ND.SEQUENCIAL_NOTA_SAIDA,
         M.DESCRICAO NOME_MATERIAL, M.UNIDADE_MEDIDA, M.UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA, M.SEQUENCIAL_PRODUTO,
         M.ID_CLASSIFICACAO_FISCAL,
         (SELECT MIN(P.CODIGO_PRODUTO_ANP) FROM VELDA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL)
           CODIGO_PRODUTO_ANP,
         ROUND(NVL(I.QUANTIDADE_DIGITADA, 0) * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_TOTAL,
         ROUND(NVL(I.QUANTIDADE_DIGITADA, 0) * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_MERCADORIA
    FROM VELDA_MAT.ITEM_NOTA_DEVOLUCAO I
    JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = I.ID_ENTRADA_NOTA_DEVOLUCAO
    JOIN VELDA_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO
    LEFT JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA
    LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL;

-- The export invoices an incoming invoice is tied to.
-- The note's expense amount assigned to each invoice.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_INVOICE (
  ID_NOTA_ENTRADA_INVOICE  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  ID_INVOICE               NUMBER(10),
  VALOR                    NUMBER(15,2),
  CONSTRAINT PK_NOTA_ENTRADA_INVOICE PRIMARY KEY (ID_NOTA_ENTRADA_INVOICE)
);
CREATE INDEX VELDA_MAT.IX_NOTA_ENTRADA_INVOICE_NOTA ON VELDA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA_INVOICE START WITH 100000 INCREMENT BY 1 NOCACHE;

-- The incoming-invoice register: per-company settings of the register, the users granted a restricted
-- entry category, the purchase orders delivered with a note, the transport modalities, the transfer
-- receipts of a note, and the note's key and password sequences.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(5) NOT NULL,
  MASCARA_NUMERO_DOCUMENTO       VARCHAR2(30),
  PERMITE_VARIAS_ORDENS_COMPRA   NUMBER(1),
  UTILIZA_CONSOLE_DIVERGENCIA    NUMBER(1),
  -- 0: divergences are settled with a justification; any other value through the approval workflow.
  FORMA_BAIXAR_DIVERGENCIA       NUMBER(1) DEFAULT 0,
  -- Above 0: a new NF-e's access key is checked against the documents addressed to the company.
  CONSULTA_CHAVE_ACESSO_SEFAZ    NUMBER(1),
  CONSTRAINT PK_NOTA_ENTRADA_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);
CREATE TABLE VELDA_MAT.CATEGORIA_ENTRADA_USUARIO (
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10) NOT NULL,
  USERNAME                       VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_CATEGORIA_ENTRADA_USUARIO PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, USERNAME)
);
CREATE TABLE VELDA_MAT.ORDEM_COMPRA_ENTREGUE (
  ID_ORDEM_COMPRA_ENTREGUE       NUMBER(10) NOT NULL,
  SEQUENCIAL_ORDEM_COMPRA        NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  DATA_EMISSAO                   DATE,
  -- The order an XML import's note delivered.
  ANO_ORDEM_COMPRA               NUMBER(4),
  NUMERO_ORDEM_COMPRA            NUMBER(10),
  CONSTRAINT PK_ORDEM_COMPRA_ENTREGUE PRIMARY KEY (ID_ORDEM_COMPRA_ENTREGUE)
);
CREATE INDEX VELDA_MAT.IX_ORDEM_COMPRA_ENTREGUE_NOTA ON VELDA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA);
-- The delivered orders with what the note's list shows of each order; the issue date is the order's
-- unless the link kept its own.
CREATE VIEW VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE AS
  SELECT E.ID_ORDEM_COMPRA_ENTREGUE, E.SEQUENCIAL_ORDEM_COMPRA, E.SEQUENCIAL_NOTA_ENTRADA,
         NVL(E.DATA_EMISSAO, OC.DATA_EMISSAO) DATA_EMISSAO, E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA,
         OC.NUMERO_ORDEM, OC.CODIGO_EMPENHO, OC.VALOR_TOTAL, OC.CODIGO_EMPRESA, OC.CODIGO_FORNECEDOR
    FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E
    LEFT JOIN VELDA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA
                                       AND OC.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA;
CREATE TABLE VELDA_MAT.MODALIDADE_TRANSPORTE (
  ID_MODALIDADE_TRANSPORTE       NUMBER(10) NOT NULL,
  CODIGO_MODALIDADE_TRANSPORTE   VARCHAR2(5),
  DESCRICAO                      VARCHAR2(100),
  UTILIZA_PLACA                  NUMBER(1),
  CONSTRAINT PK_MODALIDADE_TRANSPORTE PRIMARY KEY (ID_MODALIDADE_TRANSPORTE)
);
CREATE TABLE VELDA_MAT.ENTRADA_TRANSFERENCIA (
  ID_ENTRADA_TRANSFERENCIA       NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  CONSTRAINT PK_ENTRADA_TRANSFERENCIA PRIMARY KEY (ID_ENTRADA_TRANSFERENCIA)
);
-- The incoming register counts each note's transfers.
CREATE INDEX VELDA_MAT.IX_ENTRADA_TRANSFERENCIA_NOTA ON VELDA_MAT.ENTRADA_TRANSFERENCIA (SEQUENCIAL_NOTA_ENTRADA);
-- Starts past the demo installation's own incoming notes (18001-18012).
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA START WITH 18100 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_MAT.SQ_SENHA_NOTA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA START WITH 1 INCREMENT BY 1 NOCACHE;
-- What hangs off an incoming item: the import additions, the fixed asset it brings in, the batches with
-- their printed labels, and the physical-reception adjustment of its material on the note.
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA_ADICAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_ADICAO (
  ID_ITEM_ENTRADA_ADICAO   NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  NUMERO_ADICAO            NUMBER(5),
  -- The manufacturer: the supplier's ID_ENTIDADE.
  CODIGO_FABRICANTE        NUMBER(10),
  DESCONTO                 NUMBER(15,2),
  CONSTRAINT PK_ITEM_ENTRADA_ADICAO PRIMARY KEY (ID_ITEM_ENTRADA_ADICAO)
);
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_BEM (
  ID_ITEM_ENTRADA_BEM      NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  ID_BEM                   NUMBER(10),
  -- What the clerk reads off each unit.
  NUMERO_SERIE             VARCHAR2(60),
  NUMERO_PLACA_REGISTRO    VARCHAR2(60),
  CONSTRAINT PK_ITEM_ENTRADA_BEM PRIMARY KEY (ID_ITEM_ENTRADA_BEM)
);
CREATE INDEX VELDA_MAT.IX_ITEM_ENTRADA_BEM_ITEM ON VELDA_MAT.ITEM_ENTRADA_BEM (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA_BEM START WITH 1 INCREMENT BY 1 NOCACHE;
-- The monthly ICMS credit parcels (CIAP) of an item's fixed assets.
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (
  ID_ITEM_ENTRADA_BEM_CIAP  NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10) NOT NULL,
  NUMERO_PARCELA            NUMBER(5),
  VALOR                     NUMBER(15,6),
  CONSTRAINT PK_ITEM_ENTRADA_BEM_CIAP PRIMARY KEY (ID_ITEM_ENTRADA_BEM_CIAP)
);
CREATE INDEX VELDA_MAT.IX_ITEM_ENTRADA_BEM_CIAP_ITEM ON VELDA_MAT.ITEM_ENTRADA_BEM_CIAP (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.LOTE_VALIDADE (
  ID_LOTE_VALIDADE         NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10),
  LOTE                     VARCHAR2(30),
  ETIQUETA_IMPRESSA        NUMBER(1) DEFAULT 0,
  -- The lot's product, its quantity in the product's unit, expiry and the maker's lot number.
  SEQUENCIAL_PRODUTO       NUMBER(10),
  QUANTIDADE               NUMBER(15,3),
  DATA_VALIDADE            DATE,
  NUMERO_LOTE_FABRICA      VARCHAR2(30),
  DOCUMENTO                VARCHAR2(30),
  REFERENCIA               VARCHAR2(30),
  REFERENCIA2              VARCHAR2(30),
  ID_ITEM_COMPRA           NUMBER(10),
  ID_DEVOLUCAO_CLIENTE_ITEM  NUMBER(10),
  CONSTRAINT PK_LOTE_VALIDADE PRIMARY KEY (ID_LOTE_VALIDADE)
);
-- A quantity of a lot moved to another incoming item.
CREATE TABLE VELDA_MAT.LOTE_VALIDADE_TRANSFERENCIA (
  ID_LOTE_VALIDADE_TRANSFERENCIA  NUMBER(10) NOT NULL,
  ID_LOTE_VALIDADE         NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  QUANTIDADE               NUMBER(15,3),
  CONSTRAINT PK_LOTE_VALIDADE_TRANSFERENCIA PRIMARY KEY (ID_LOTE_VALIDADE_TRANSFERENCIA)
);
CREATE TABLE VELDA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (
  ID_CONTA_CORRENTE_ESTOQUE_AJUSTE  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  CODIGO_MATERIAL          NUMBER(10),
  QUANTIDADE               NUMBER(15,4),
  -- "E" an entry adjustment, "S" an exit one.
  OPERACAO                 VARCHAR2(1),
  CONSTRAINT PK_CONTA_CORRENTE_ESTOQUE_AJUSTE PRIMARY KEY (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE)
);
CREATE SEQUENCE VELDA_MAT.SQ_ORDEM_COMPRA_ENTREGUE START WITH 1 INCREMENT BY 1 NOCACHE;
-- How a direct-application item of an incoming note is spent: account (commitment), cost object, value.
CREATE SEQUENCE VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (
  ID_OBJETO_CUSTO_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL               NUMBER(10),
  CODIGO_ALMOXARIFADO           NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  CODIGO_EMPENHO                NUMBER(10),
  VALOR                         NUMBER(15,2),
  -- The quantity of the maintenance service order the line is booked to.
  QUANTIDADE_OS_MANUTENCAO      NUMBER(15,4),
  -- The fixed asset the line is charged to, fuel bought for a vehicle (litres and odometer), the
  -- industrial maintenance order (VELDA_MAN) or the fleet service order (VELDA_FRO) it serves.
  ID_BEM                        NUMBER(10),
  QUANTIDADE_COMBUSTIVEL        NUMBER(15,4),
  KM_ATUAL                      NUMBER(15,2),
  NUM_OS_MANUTENCAO_INDUSTRIAL  NUMBER(10),
  NUM_OS_FROTAS                 NUMBER(10),
  CONSTRAINT PK_OBJETO_CUSTO_ITEM_ENTRADA PRIMARY KEY (ID_OBJETO_CUSTO_ITEM_ENTRADA)
);
CREATE INDEX VELDA_MAT.IX_OBJETO_CUSTO_ITEM_ENT_NOTA ON VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA);
-- Free-text history notes of an incoming note about the assets its items were charged to.
CREATE SEQUENCE VELDA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO (
  ID_HISTORICO_NOTA_EQUIPAMENTO  NUMBER(10) NOT NULL,
  ID_BEM                         NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  OBSERVACOES                    VARCHAR2(512),
  CONSTRAINT PK_HISTORICO_NOTA_EQUIPAMENTO PRIMARY KEY (ID_HISTORICO_NOTA_EQUIPAMENTO)
);
CREATE INDEX VELDA_MAT.IX_HISTORICO_NOTA_EQUIP_NOTA ON VELDA_MAT.HISTORICO_NOTA_EQUIPAMENTO (SEQUENCIAL_NOTA_ENTRADA);
-- The cattle purchase orders an incoming note pays.
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (
  ID_NOTA_ENTRADA_ORD_COMP_GADO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  ID_ORDEM_COMPRA_GADO          NUMBER(10),
  CONSTRAINT PK_NOTA_ENTRADA_ORD_COMP_GADO PRIMARY KEY (ID_NOTA_ENTRADA_ORD_COMP_GADO)
);
CREATE INDEX VELDA_MAT.IX_NOTA_ENTRADA_OC_GADO_NOTA ON VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (SEQUENCIAL_NOTA_ENTRADA);
-- The goods notes whose freight a freight note (SEQUENCIAL_NOTA_FRETE) pays.
CREATE SEQUENCE VELDA_MAT.SQ_FRETE_NOTA_ENTRADA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.FRETE_NOTA_ENTRADA (
  SEQUENCIAL_FRETE_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_FRETE          NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  CONSTRAINT PK_FRETE_NOTA_ENTRADA PRIMARY KEY (SEQUENCIAL_FRETE_NOTA_ENTRADA)
);
CREATE INDEX VELDA_MAT.IX_FRETE_NOTA_ENTRADA_FRETE ON VELDA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_NOTA_FRETE);

-- What earlier XML imports taught: the supplier's product codes as own materials, and per entry category
-- the incoming CFOP and tax situations of the supplier's ones, and the freight line of a CT-e.
CREATE SEQUENCE VELDA_MAT.SQ_MATERIAL_FORNECEDOR START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.MATERIAL_FORNECEDOR (
  SEQUENCIAL_MATERIAL_FORNECEDOR  NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR               NUMBER(10),
  CODIGO_MATERIAL                 NUMBER(10),
  DESCRICAO                       VARCHAR2(120),
  CODIGO_UNIDADE_MEDIDA           VARCHAR2(6),
  CODIGO_MATERIAL_FORNECEDOR      VARCHAR2(60),
  CONSTRAINT PK_MATERIAL_FORNECEDOR PRIMARY KEY (SEQUENCIAL_MATERIAL_FORNECEDOR)
);
-- An import looks each item up by the supplier's code and keeps the mapping by the material.
CREATE INDEX VELDA_MAT.IX_MATERIAL_FORNECEDOR_CODIGO ON VELDA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR);
CREATE INDEX VELDA_MAT.IX_MATERIAL_FORNECEDOR_MATERIAL ON VELDA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL);
CREATE SEQUENCE VELDA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.PARAMETRO_IMPORT_XML_CTE (
  ID_PARAMETRO_IMPORT_XML_CTE   NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10),
  MATERIAL_DESCRICAO_DE         VARCHAR2(120),
  CODIGO_MATERIAL               NUMBER(10),
  UNIDADE_MEDIDA                VARCHAR2(6),
  CST_ICMS                      VARCHAR2(5),
  ALIQUOTA_ICMS                 NUMBER(7,2),
  CST_IPI                       VARCHAR2(3),
  ALIQUOTA_IPI                  NUMBER(7,2),
  CST_PIS_COFINS                VARCHAR2(3),
  ALIQUOTA_PIS                  NUMBER(7,4),
  ALIQUOTA_COFINS               NUMBER(7,4),
  CONSTRAINT PK_PARAMETRO_IMPORT_XML_CTE PRIMARY KEY (ID_PARAMETRO_IMPORT_XML_CTE)
);
CREATE SEQUENCE VELDA_MAT.SQ_DEPARA_NATUREZA_OPERACAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.DEPARA_NATUREZA_OPERACAO (
  ID_DEPARA_NATUREZA_OPERACAO    NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER(10),
  CODIGO_NATUREZA_OPERACAO_DE    VARCHAR2(20),
  CODIGO_NATUREZA_OPERACAO_PARA  VARCHAR2(20),
  CONSTRAINT PK_DEPARA_NATUREZA_OPERACAO PRIMARY KEY (ID_DEPARA_NATUREZA_OPERACAO)
);
CREATE SEQUENCE VELDA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA (
  ID_DEPARA_ST                  NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10),
  CODIGO_ST_DE                  VARCHAR2(20),
  CODIGO_ST_PARA                VARCHAR2(20),
  CONSTRAINT PK_DEPARA_SITUACAO_TRIBUTARIA PRIMARY KEY (ID_DEPARA_ST)
);
CREATE SEQUENCE VELDA_MAT.SQ_DEPARA_ST_IPI START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (
  ID_DEPARA_ST_IPI              NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10),
  CODIGO_SITUACAO_IPI_DE        VARCHAR2(20),
  CODIGO_SITUACAO_IPI_PARA      VARCHAR2(20),
  CONSTRAINT PK_DEPARA_SITUACAO_TRIB_IPI PRIMARY KEY (ID_DEPARA_ST_IPI)
);
CREATE SEQUENCE VELDA_MAT.SQ_DEPARA_ST_PIS_COFINS START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.DEPARA_ST_PIS_COFINS (
  ID_DEPARA_ST_PIS_COFINS       NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10),
  CODIGO_ST_PIS_COFINS_DE       VARCHAR2(20),
  CODIGO_ST_PIS_COFINS_PARA     VARCHAR2(20),
  CONSTRAINT PK_DEPARA_ST_PIS_COFINS PRIMARY KEY (ID_DEPARA_ST_PIS_COFINS)
);

-- The cost lines of a direct purchase order's item: how its value is spent.
CREATE TABLE VELDA_MAT.ITEM_COMPRA_CUSTO (
  ID_ITEM_COMPRA_CUSTO  NUMBER(10) NOT NULL,
  ID_ITEM_COMPRA        NUMBER(10),
  CODIGO_EMPENHO        NUMBER(10),
  CODIGO_OBJETO_CUSTO   NUMBER(10),
  VALOR                 NUMBER(15,2),
  CONSTRAINT PK_ITEM_COMPRA_CUSTO PRIMARY KEY (ID_ITEM_COMPRA_CUSTO)
);

-- The stock account of a material group, per company.
CREATE TABLE VELDA_MAT.GRUPO_CONTA_CONTABIL (
  CODIGO_EMPRESA   NUMBER(5) NOT NULL,
  CODIGO_FAMILIA   NUMBER(10) NOT NULL,
  CODIGO_GRUPO     NUMBER(10) NOT NULL,
  CONTA_ESTOQUE    NUMBER(10),
  -- The expense account of the group's stock (VELDA_FIS.CONTA_CONTABIL key).
  CONTA_DESPESA_ESTOQUE  NUMBER(10),
  CONSTRAINT PK_GRUPO_CONTA_CONTABIL PRIMARY KEY (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO)
);

-- The documents an incoming note (a CT-e) refers to.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (
  ID_NOTA_ENTRADA_DOCUMENTOS  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
  TIPO                        VARCHAR2(1),
  MODELO                      VARCHAR2(5),
  CHAVE_ACESSO                VARCHAR2(44),
  NOTA_SAIDA_RELACIONADA      NUMBER(10),
  NOTA_ENTRADA_RELACIONADA    NUMBER(10),
  ID_NOTA_FISCAL_PRODUTOR     NUMBER(10),
  SERIE                       VARCHAR2(19),
  NUMERO_DOCUMENTO            NUMBER(10),
  DATA_EMISSAO                DATE,
  -- Manual apportionment, the loading list of an outgoing note, the related CT-e.
  VALOR_RATEIO                NUMBER(15,2),
  SEQUENCIAL_ROMANEIO         NUMBER(10),
  ID_CTE                      NUMBER(10),
  -- The cattle reception of a producer note, and a producer note typed by hand (TIPO 'P').
  ID_RECEBIMENTO_GADO         NUMBER(10),
  NP_MODELO_DOCUMENTO_FISCAL  NUMBER(2),
  NP_ESPECIE                  VARCHAR2(5),
  NP_CHAVE_ACESSO             VARCHAR2(44),
  NP_NUMERO_NOTA_FISCAL_PRODUTOR NUMBER(10),
  NP_SERIE                    VARCHAR2(5),
  NP_ID_PROPRIEDADE_RURAL     NUMBER(10),
  NP_ID_ENTIDADE              NUMBER(10),
  NP_DATA_EMISSAO             DATE,
  CONSTRAINT PK_NOTA_ENTRADA_DOCUMENTOS PRIMARY KEY (ID_NOTA_ENTRADA_DOCUMENTOS)
);
CREATE SEQUENCE VELDA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS START WITH 1 INCREMENT BY 1 NOCACHE;

-- Quotations of a purchase process, the suppliers' answers and their payment conditions.
CREATE TABLE VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA (
  ID_CONDICAO_PAGAMENTO_COMPRA  NUMBER(10) NOT NULL,
  DESCRICAO                     VARCHAR2(100),
  CONSTRAINT PK_CONDICAO_PAGAMENTO_COMPRA PRIMARY KEY (ID_CONDICAO_PAGAMENTO_COMPRA)
);
CREATE TABLE VELDA_MAT.COTACAO_COMPRA (
  ID_COTACAO_COMPRA  NUMBER(10) NOT NULL,
  NUMERO_PROCESSO    NUMBER(10),
  ANO_PROCESSO       NUMBER(4),
  CONSTRAINT PK_COTACAO_COMPRA PRIMARY KEY (ID_COTACAO_COMPRA)
);
CREATE TABLE VELDA_MAT.COTACAO_COMPRA_FORNECEDOR (
  ID_COTACAO_COMPRA_FORNECEDOR  NUMBER(10) NOT NULL,
  ID_COTACAO_COMPRA             NUMBER(10),
  CODIGO_FORNECEDOR             NUMBER(10),
  ID_CONDICAO_PAGAMENTO_COMPRA  NUMBER(10),
  CONSTRAINT PK_COTACAO_COMPRA_FORNECEDOR PRIMARY KEY (ID_COTACAO_COMPRA_FORNECEDOR)
);
-- The payment terms of a purchase order as PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO joins them.
CREATE TABLE VELDA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO (
  ANO_ORDEM_COMPRA     NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA  NUMBER(10) NOT NULL,
  FORMA_PAGAMENTO      VARCHAR2(400),
  CONSTRAINT PK_ORDEM_COMPRA_FORMA_PAGAMENTO PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);

-- The divergences the validation found on an incoming note: TIPO 'O' mandatory, 'A' warning; SITUACAO 'R'
-- resolved, anything else open; TIPO_DIVERGENCIA 'RF' physical reception.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1),
  SITUACAO                     VARCHAR2(1),
  DESCRICAO                    VARCHAR2(2000),
  VALOR_A                      VARCHAR2(200),
  VALOR_B                      VARCHAR2(200),
  TIPO_DIVERGENCIA             VARCHAR2(5),
  CONSTRAINT PK_NOTA_ENTRADA_DIVERGENCIA PRIMARY KEY (ID_NOTA_ENTRADA_DIVERGENCIA)
);
-- What the validation routine finds per note (filled by tests and the demo): it stands for the rules of the
-- database's own validation.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1),
  DESCRICAO                    VARCHAR2(2000),
  VALOR_A                      VARCHAR2(200),
  VALOR_B                      VARCHAR2(200),
  TIPO_DIVERGENCIA             VARCHAR2(5)
);
-- Occurrences the purchasing divergence console opens for a note: SITUACAO 'P' pending, 'A' awaiting
-- approval, 'R' resolved.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_OCORRENCIA (
  ID_NOTA_ENTRADA_OCORRENCIA   NUMBER(10) NOT NULL,
  SITUACAO                     VARCHAR2(1),
  CONSTRAINT PK_NOTA_ENTRADA_OCORRENCIA PRIMARY KEY (ID_NOTA_ENTRADA_OCORRENCIA)
);
-- The kinds of purchasing occurrence.
CREATE TABLE VELDA_MAT.OCORRENCIAS_COMPRAS (
  ID_OCORRENCIAS_COMPRAS       NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(200),
  NECESSITA_JUSTIFICATIVA      NUMBER(1),
  NECESSITA_APROVACAO          NUMBER(1),
  OPERACAO                     VARCHAR2(30),
  CONSTRAINT PK_OCORRENCIAS_COMPRAS PRIMARY KEY (ID_OCORRENCIAS_COMPRAS)
);
-- Occurrence items raised from a divergence (such divergences leave the closing's list): TIPO_DIVERGENCIA
-- 'NO' note against purchase order, 'NF' note against physical reception; SITUACAO 'P' pending, 'N' awaiting
-- approval, 'A' approved, 'R' rejected.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM (
  ID_NOTA_ENTRADA_OCORR_ITEM   NUMBER(10) NOT NULL,
  ID_NOTA_ENTRADA_OCORRENCIA   NUMBER(10),
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER(10),
  TIPO_DIVERGENCIA             VARCHAR2(2),
  ID_OCORRENCIAS_COMPRAS       NUMBER(10),
  JUSTIFICATIVA                VARCHAR2(2000),
  NECESSITA_DEVOLUCAO_INTEGRAL NUMBER(1),
  NECESSITA_AJUSTES            NUMBER(1),
  NECESSITA_COMPLEMENTO        NUMBER(1),
  NECESSITA_DEVOLUCAO_PARCIAL  NUMBER(1),
  ACEITA_ENTREGA_PARCIAL       NUMBER(1),
  SITUACAO                     VARCHAR2(1),
  USUARIO_CRIACAO              VARCHAR2(30),
  DATA_CRIACAO                 DATE,
  USUARIO_APROVACAO            VARCHAR2(30),
  DATA_APROVACAO               DATE
);
-- Composite entries of an incoming item: the material an item is broken into and the stock account it
-- enters (the reclassification webhook is posted only for notes that have them).
CREATE TABLE VELDA_MAT.CONTA_CORRENTE_ESTOQUE (
  SEQUENCIAL_MATERIAL    NUMBER(10) NOT NULL,
  CODIGO_MATERIAL        NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_ESTOQUE PRIMARY KEY (SEQUENCIAL_MATERIAL)
);
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_COMPOSTO (
  ID_ITEM_ENTRADA_COMPOSTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10),
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10),
  CODIGO_MATERIAL           NUMBER(10),
  SEQUENCIAL_ESTOQUE        NUMBER(10),
  CONSTRAINT PK_ITEM_ENTRADA_COMPOSTO PRIMARY KEY (ID_ITEM_ENTRADA_COMPOSTO)
);
CREATE INDEX VELDA_MAT.IX_ITEM_ENTRADA_COMPOSTO_NOTA ON VELDA_MAT.ITEM_ENTRADA_COMPOSTO (SEQUENCIAL_NOTA_ENTRADA);
-- What the physical-reception comparison of a note finds per material (PPL_DIVERGENCIA_NOTA answers these
-- rows; tests and the demo fill them per note).
-- What the physical reception of materials counted for an incoming note.
CREATE TABLE VELDA_MAT.RECEPCAO_MATERIAL (
  ID_RECEPCAO_MATERIAL     NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  CODIGO_MATERIAL          NUMBER(10),
  QUANTIDADE               NUMBER(15,3),
  PESO                     NUMBER(15,3),
  CONSTRAINT PK_RECEPCAO_MATERIAL PRIMARY KEY (ID_RECEPCAO_MATERIAL)
);
CREATE TABLE VELDA_MAT.DIVERGENCIA_RECEPCAO_NOTA (
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  CODIGO_MATERIAL           NUMBER(10) NOT NULL,
  DESCRICAO_MATERIAL        VARCHAR2(200),
  UNIDADE_ENTRADA           VARCHAR2(6),
  TOLERANCIA                NUMBER(15,2),
  QTDE_NOTA                 NUMBER(15,3),
  PESO_NOTA                 NUMBER(15,4),
  QTDE_RECEPCAO             NUMBER(15,3),
  PESO_RECEPCAO             NUMBER(15,4),
  QTDE_REFATURAMENTO        NUMBER(15,3),
  PESO_REFATURAMENTO        NUMBER(15,4),
  AJUSTE_ENTRADA_PC         NUMBER(15,3),
  AJUSTE_ENTRADA            NUMBER(15,4),
  AJUSTE_SAIDA_PC           NUMBER(15,3),
  AJUSTE_SAIDA              NUMBER(15,4),
  QUANTIDADE_SAIDA          NUMBER(15,3),
  PESO_SAIDA                NUMBER(15,3),
  QTDE_NF_COMPLEMENTO       NUMBER(15,3),
  PESO_NF_COMPLEMENTO       NUMBER(15,4),
  QTDE_NF_DEVOLUCAO         NUMBER(15,3),
  PESO_NF_DEVOLUCAO         NUMBER(15,4),
  DIFERENCA_QTDE            NUMBER(15,3),
  DIFERENCA_PESO            NUMBER(15,4),
  DIFERENCA_AJUSTE_MANUAL   NUMBER(15,4),
  COMO_RESOLVER             VARCHAR2(2000),
  CONSTRAINT PK_DIVERGENCIA_RECEPCAO_NOTA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL)
);
-- Users allowed to settle incoming notes' divergences, per company.
CREATE TABLE VELDA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_PARAMETRO_MATERIAIS_USU_CP PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);
-- One approval request per workflow settlement of a note's warnings ('P' pending here; 'R', 'A' and 'V'
-- are written by the approval outside).
CREATE TABLE VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (
  ID_APROVACAO_DIVERG_WORKFLOW  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  DATA                          DATE,
  USUARIO                       VARCHAR2(30),
  SITUACAO                      VARCHAR2(1),
  JUSTIFICATIVA                 VARCHAR2(250),
  CONSTRAINT PK_APROVACAO_DIVERG_WORKFLOW PRIMARY KEY (ID_APROVACAO_DIVERG_WORKFLOW)
);
CREATE INDEX VELDA_MAT.IX_APROVACAO_DIVERG_WF_NOTA ON VELDA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE VELDA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW START WITH 1 INCREMENT BY 1 NOCACHE;
-- The payment schedule of a purchase process: each due of an order of the supplier, in a payment form of
-- so many days from the invoice.
CREATE TABLE VELDA_MAT.FORMA_PAGAMENTO (
  ID_FORMA_PAGAMENTO            NUMBER(10) NOT NULL,
  DESCRICAO                     VARCHAR2(60),
  DIAS                          NUMBER(5),
  CONSTRAINT PK_FORMA_PAGAMENTO PRIMARY KEY (ID_FORMA_PAGAMENTO)
);
CREATE TABLE VELDA_MAT.PAGAMENTO_COMPRA (
  ID_PAGAMENTO_COMPRA           NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR             NUMBER(10),
  ANO_PROCESSO                  NUMBER(4),
  NUMERO_PROCESSO               NUMBER(10),
  ID_FORMA_PAGAMENTO            NUMBER(10),
  DATA_VENCIMENTO               DATE,
  CONSTRAINT PK_PAGAMENTO_COMPRA PRIMARY KEY (ID_PAGAMENTO_COMPRA)
);
-- Receivables compensated against an incoming note, later tied to the note's payable title.
CREATE TABLE VELDA_MAT.NOTA_ENTRADA_COMPENSACAO (
  ID_NOTA_ENTRADA_COMPENSACAO   NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR       NUMBER(10),
  ID_TRANSACAO_LIQUIDACAO       NUMBER(10)
);

-- Values of an incoming item not withheld because of an administrative or judicial process;
-- TIPO 'P' principal value, 'A' additional value.
CREATE SEQUENCE VELDA_MAT.SQ_ITEM_ENTRADA_PROCESSO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_MAT.ITEM_ENTRADA_PROCESSO (
  ID_ITEM_ENTRADA_PROCESSO     NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA      NUMBER(10) NOT NULL,
  TIPO                         VARCHAR2(1),
  ID_REINF_PROCESSO_SUSPENSAO  NUMBER(10),
  VALOR                        NUMBER(15,2),
  CONSTRAINT PK_ITEM_ENTRADA_PROCESSO PRIMARY KEY (ID_ITEM_ENTRADA_PROCESSO)
);

-- The fiscal books' (EFD) adjustment codes per state and entry category; purpose 'ID' is the code of
-- relieved ICMS.
CREATE TABLE VELDA_MAT.CATEGORIA_AJUSTES_EFD (
  CODIGO_AJUSTE                 VARCHAR2(10),
  ID_HISTORICO_ICMS             NUMBER(10),
  UF                            VARCHAR2(2),
  FINALIDADE                    VARCHAR2(2),
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10)
);
