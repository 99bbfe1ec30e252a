-- VELDA_VEN: sales (entities, orders, per-company sales parameters).

CREATE TABLE VELDA_VEN.PARAMETROS (
  CODIGO_EMPRESA            NUMBER(5) NOT NULL,
  FILTRO_DIGITACAO_PEDIDO   VARCHAR2(1) DEFAULT 'R',
  DESABILITAR_PESAGEM_BALANCAO    NUMBER(1) DEFAULT 0,
  PERMITE_PESAGEM_MULT_ROMANEIO   NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_CADASTRO        NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_PEDIDO          NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_ROMANEIO        NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_EXPEDICAO       NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_FAT_SAIDA       NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_OC_ORIGINACAO   NUMBER(1) DEFAULT 0,
  CONSULTAR_SEFAZ_FAT_ORIGINACAO  NUMBER(1) DEFAULT 0,
  COTA_ESTOQUE_SEGMENTAR          VARCHAR2(1),
  ATIVAR_CONTROLE_ANALI_CREDITO   NUMBER(1),
  -- Per-company switches of order entry (the order list's Q_Parametros).
  SQ_PEDIDO                       VARCHAR2(60),
  FRETE_PADRAO                    NUMBER(2),
  TIPO_NOME_CLIENTE               VARCHAR2(1),
  EXPEDICAO_MANUAL_SIMPLIFICADA   NUMBER(1),
  UTILIZA_ORDEM_CARREGAMENTO      NUMBER(1),
  UTILIZA_ORDEM_ENTREGA           NUMBER(1),
  UTILIZA_LIMITE_CREDITO_RPL      NUMBER(1),
  CONSULTA_SINTEGRA               NUMBER(1),
  CONSULTA_SINTEGRA_ZIZEVIDI      NUMBER(1),
  UTILIZA_FRETE_PEDIDO            NUMBER(1),
  DIAS_MAXIMO_ENTREGA             NUMBER(5),
  TIPO_DIAS_MAXIMO_ENTREGA        VARCHAR2(1),
  TABELA_PRECO_DESCENTRALIZADA    NUMBER(1),
  VALIDAR_TIPO_FRETE_ROMANEIO     NUMBER(1),
  ALTERA_COMISSAO_ITEM_PEDIDO     NUMBER(1),
  CORTE_AUTOMATICO_PEDIDO         NUMBER(1),
  LAYOUT_EXPORTACAO_DADOS         NUMBER(2),
  EMITIR_ALERTA_PEDIDO_PENDENTE   NUMBER(1),
  EMITIR_ALERT_PEDIDO_DT_FUTURA   NUMBER(1),
  CANCELAR_AUT_PEDIDOS            NUMBER(1),
  DIAS_CANCELAMENTO_PEDIDO        NUMBER(5),
  BUSCA_ESPECIE_COBRANCA_VENDA    NUMBER(1),
  PED_EXIBIR_OBS_CORPO            NUMBER(1),
  UTILIZA_ESTOQUE_RESERVADO       NUMBER(1),
  PED_EXIBIR_OBS_FATURAMENTO      NUMBER(1),
  ID_ESPECIE_COBRANCA_PADRAO      NUMBER(10),
  ITEM_PEDIDO_ABAIXO_TABELA       NUMBER(1),
  VALIDAR_DUPLICIDADE_PEDIDO      NUMBER(1),
  FILTRO_CATEGORIA_PEDIDO         NUMBER(1),
  VALIDA_CLIENTE_DEV_ROMANEIO     NUMBER(1),
  -- The freight agreed for a container.
  IMPORTA_PESOS_PEDIDO            NUMBER(1) DEFAULT 0,
  UTILIZA_CONTROLE_CSN            NUMBER(1) DEFAULT 0,
  RETENCAO_ICMS_FRETE             NUMBER(1) DEFAULT 0,
  RETENCAO_ICMS_FRETE_ALIQUOTA    NUMBER(7,2),
  RETENCAO_ICMS_FRETE_CFOP        VARCHAR2(10),
  INF_NUMERO_LOTE_PRODUTO         NUMBER(1) DEFAULT 0,
  VALIDAR_FRETE_PREV_REALIZADO    NUMBER(1) DEFAULT 0,
  HABILITA_CRITERIO_FATURAMENTO   NUMBER(1) DEFAULT 0,
  -- ---- Electronic-document manager (e-Doc) ----
  -- 1 (or empty) allows the FS-DA contingency; the loading-list follow-ups.
  PERMITE_CONTIGENCIA_FSDA        NUMBER(1),
  UTILIZA_MONITORAMENTO_VIAGEM    NUMBER(1) DEFAULT 0,
  INTEGRA_SAFE_TRACE              NUMBER(1) DEFAULT 0,
  -- Invoicing screen: the company switches of the invoicing and loading-list screens.
  DISTRIBUICAO_ZIZEVIDI           VARCHAR2(1),
  CONFERIR_PESAGEM                NUMBER(1) DEFAULT 0,
  FECHAMENTO_EXPEDICAO            NUMBER(1) DEFAULT 0,
  DESCONTO_ABATIMENTO_BOLETO      NUMBER(1) DEFAULT 0,
  VALOR_MINIMO_BOLETO             NUMBER(15,2),
  TAXA_ADICIONAL                  NUMBER(15,2),
  FECHAMENTO_FRETE_FATURAMENTO    NUMBER(1) DEFAULT 0,
  CALCULA_FRETE_AUTOMATICO        NUMBER(1) DEFAULT 0,
  PESO_MAXIMO_BALANCAO            NUMBER(15,3),
  PESO_MINIMO_BALANCAO            NUMBER(15,3),
  SOLICITA_PLACA_EXPEDICAO        NUMBER(1) DEFAULT 0,
  PESQUISA_AUTOMATICA_ROMANEIO    NUMBER(1) DEFAULT 0,
  INCLUIR_LINHA_DIGITAVEL_DANFE   NUMBER(1) DEFAULT 0,
  ATIVAR_CONTROLE_DT_FATURAMENTO  NUMBER(1) DEFAULT 0,
  DATA_INICIO_CONTROLE_FAT        DATE,
  VERSAO_XML_NFE                  VARCHAR2(10),
  HORA_SAIDA_FATURAMENTO          NUMBER(1) DEFAULT 0,
  TIPO_CARGA                      VARCHAR2(2),
  SEQ_PRODUTO_PREDOMINANTE        NUMBER(10),
  PREENCHER_CEP_AUTOMATICAMENTE   NUMBER(1) DEFAULT 0,
  ATIVAR_INTEGRACAO_MULTI_CTE     NUMBER(1) DEFAULT 0,
  CONSISTE_EXPED_PESO_LIQUIDO     NUMBER(1) DEFAULT 0,
  LAYOUT_INTEGRACAO               VARCHAR2(1),
  ID_API_CARGA_PATHFIND           NUMBER(10),
  ID_API_CARGA_TRAFEGUS           NUMBER(10),
  ID_API_RAVEX                    NUMBER(10),
  ID_EMPRESA_RAVEX                NUMBER(10),
  ID_EMBARCADOR_RAVEX             NUMBER(10),
  ATIVAR_CONTROLE_PALLET          NUMBER(1) DEFAULT 0,
  -- ---- e-Doc manager: TX2 switches, intermediaries, retained ICMS-ST control, pallet vouchers ----
  TIPO_PESSOA                     VARCHAR2(1),
  NAO_ENVIAR_TRANSP_OP_INTERMUN   NUMBER(1),
  REGIME_TRIBUTARIO               NUMBER(1),
  -- NF-e TXT import files: the company's issuer settings, the category and payment switches the note
  -- data reads, entity phones and countries, the note items and their batch rows.
  IDENTIFICACAO_AMBIENTE_NFE      NUMBER(1),
  TIPO_EMISSOR                    NUMBER(1),
  UTILIZA_SELO_FISCAL             NUMBER(1),
  PASTA_DESTINO_NFE               VARCHAR2(400),
  IP_NFE                          VARCHAR2(100),
  PORTA_NFE                       NUMBER(6),
  IMPRIME_DANFE_CONFERENCIA       NUMBER(1) DEFAULT 0,
  FORMATO_IMPRESSAO_DANFE         NUMBER(1),
  VERSAO_PROCESSO_EMISSAO_NFE     VARCHAR2(20),
  EXIBE_PESO_NFE_SAIDA            NUMBER(1) DEFAULT 1,
  EXIBE_PESO_NFE_ENTRADA          NUMBER(1) DEFAULT 1,
  CASA_DECIMAL_PESO_NFE           NUMBER(1) DEFAULT 3,
  EXIBE_VALOR_FRETE_NFE           NUMBER(1) DEFAULT 0,
  IMPRIME_ICMS_FRETE_NOTA         NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO_EXPED_FAT_EMAIL   NUMBER(10),
  -- Invoicing a loading list: weight divergence and its release, hook and pallet weights, product lines,
  -- order-export files, zizevidi distribution, exported quantities and stock accounts of the items.
  PESO_MEDIO_GANCHO               NUMBER(15,3),
  PESO_MEDIO_PALLET               NUMBER(15,3),
  ATIVAR_PESO_PALLET_EXPEDICAO    NUMBER(1),
  -- Notes of the category move assets: cancelling one puts its assets back.
  UTILIZA_NFE                     NUMBER(1),
  -- Cancelling an invoiced note: a closed physical reception demanded for a given-up sale, and returned goods
  -- received automatically.
  EXIGE_RECEPCAO_CANCELAMENTO     NUMBER(1) DEFAULT 0,
  REALIZA_RECEPCAO_AUTO           NUMBER(1) DEFAULT 0,
  IMPRIME_FRETE_NOTA              NUMBER(1),
  PERCENTUAL_BASE                 NUMBER(7,2),
  SERIE                           VARCHAR2(3),
  IMPRIME_TIPO_NOTA               NUMBER(1),
  IMPRIME_IPI_NOTA                NUMBER(1),
  DESCONTO_FRETE_ITEM             NUMBER(1),
  CFOP_FRETE_DE                   VARCHAR2(10),
  CFOP_FRETE_FE                   VARCHAR2(10),
  FORNECEDOR_FRETE                NUMBER(10),
  TRAVAR_FAT_VALOR_DIVERGENTE     NUMBER(1),
  -- Numbering of typed notes.
  ESPECIE                         VARCHAR2(10),
  ESPECIE_NFSE                    VARCHAR2(10),
  SERIE_NFSE                      VARCHAR2(3),
  CONTROLA_NUMERACAO_NOTA         NUMBER(1) DEFAULT 0,
  EXIBIR_PEDIDO_NOTA_AVULSA       NUMBER(1),
  SERIE_NFE_SAI_PRODUTOR_RURAL    VARCHAR2(3),
  ESPECIE_NFE_SAI_PRODUTOR_RURAL  VARCHAR2(10),
  SEQUENCIAL_TRANSPORTADORA       NUMBER(10),
  -- The company's picking chamber (VELDA_MAT.CAMARA), whose stock is never reserved.
  ID_CAMARA_SEPARACAO             NUMBER(10),
  LIBERAR_PRECO_ACORDO_QTDE_NEG   NUMBER(1),
  MODELO_IMPRESSAO_PEDIDO         VARCHAR2(1),
  -- The pending-stub report printed with the invoicing documents, and after how many days a stub counts.
  IMPRIME_CANHOTO_PENDENTE_FAT    NUMBER(1) DEFAULT 0,
  CANHOTO_PENDENTE_DIAS           NUMBER(5),
  -- Earlier columns of the monitoring web service (the SOAP sender reads WEB_SERVICE_*), and the document
  -- model of the commitment term.
  URL_WEBSERVICE_MONITORAMENTO    VARCHAR2(200),
  USUARIO_WEBSERVICE_MONITORAMENTO  VARCHAR2(60),
  SENHA_WEBSERVICE_MONITORAMENTO  VARCHAR2(60),
  ID_DOCUMENTO_TERMO_COMPROMISSO  NUMBER(10),
  -- Printing of the e-Doc manager: a cancelled NF-e printed as the "Cancelado" conference report, the
  -- DANFE PDFs printed on the workstation, and what the delivery receipt carries (the batch products of a
  -- composition, the traceability page, the payment receipt).
  NFE_TARJA_CANCELADA             NUMBER(1) DEFAULT 0,
  IMPRIME_DOCUMENTO_PDF           NUMBER(1) DEFAULT 0,
  EXIBE_PROD_PAI_COMPOSICAO       NUMBER(1) DEFAULT 0,
  IMP_RASTREAB_COMPROV_ENTREGA    NUMBER(1) DEFAULT 0,
  IMPRIME_RECIBO_PGTO_ENTREGA     NUMBER(1) DEFAULT 0,
  -- Whether the freight letters of the parameter row's carrier go out without the issuer's header.
  RETIRAR_CABECALHO_CARTA_FRETE   NUMBER(1) DEFAULT 0,
  ALMOXARIFADO_PADRAO             NUMBER(10),
  BLOQUEIA_FORMA_EXPEDICAO        NUMBER(1) DEFAULT 0,
  -- The bank instruction that withdraws a title from the bank (complementary and substitute slips).
  CODIGO_INSTRUCAO_CANCELAMENTO   NUMBER(10),
  -- Who may delete a receivable title's follow-up comments: its author, or the collection users below.
  BO_PERMITE_USUARIO_EXCLUIR      NUMBER(1) DEFAULT 0,
  BO_PERMITE_OUTROS_EXCLUIR       NUMBER(1) DEFAULT 0,
  -- Freight bills: title supplier, standard observation, whether the taker pays the ICMS, the freight
  -- note's kind and series, the numbering per company (1) or shared (0), CT-e use and environment
  -- (1 production, 2 homologation) with its series, and the order category of freight outputs.
  FORNECEDOR_TITULO_FRETE         NUMBER(10),
  OBSERVACAO_CTRC                 VARCHAR2(200),
  ICMS_PAGO_TOMADOR               NUMBER(1) DEFAULT 0,
  ESPECIE_NOTA_FRETE              VARCHAR2(10),
  SERIE_NOTA_FRETE                VARCHAR2(3),
  CONTROLA_CTRC_EMPRESA           NUMBER(1),
  UTILIZA_CTE                     NUMBER(1) DEFAULT 0,
  IDENTIFICACAO_AMBIENTE_CTE      NUMBER(1),
  SERIE_CTE                       VARCHAR2(3),
  CATEGORIA_FRETE_SAIDA           NUMBER(10),
  -- Freight-bill titles: receivable titles for outside payers, and the defaults of the title dialog.
  GERAR_RECEBER_FRETE_TERCEIRO    NUMBER(1) DEFAULT 0,
  OBJETO_CUSTO_RECEBER_FRETE      NUMBER(10),
  ESPECIE_COBRANCA_FRETE          NUMBER(10),
  EMPENHO_RECEBER_DE_FRETE        NUMBER(10),
  EMPENHO_RECEBER_FE_FRETE        NUMBER(10),
  EMPENHO_FRETE                   NUMBER(10),
  -- Certificates and guides: the defaults of the print parameters, whether the S.I.F. number is typed
  -- and whether the company prints its own data on them (1).
  SERIE_CERTIFICADO               VARCHAR2(10),
  GRAUS_CERTIFICADO               VARCHAR2(10),
  VIAS_CERTIFICADO                NUMBER(3),
  INFORMAR_NUMERO_SIF             NUMBER(1),
  IMPRIME_DADOS_CERTIFICADO       NUMBER(1),
  -- The certificate's closing block adds the note's freight (the full guide block then prints).
  SOMA_FRETE_NOTA                 NUMBER(1),
  -- The transport-management service (Multi CTe): its API, the branch code there, and what the
  -- returned CT-e are entered with.
  ID_INTEGRACAO_API_MULTI_CTE     NUMBER(10),
  CODIGO_FILIAL_INTEG_MULTI_CTE   NUMBER(10),
  MULTICTE_CATEGORIA              NUMBER(10),
  MULTICTE_CONTA_CONTABIL         NUMBER(10),
  MULTICTE_OBJETO_CUSTO           NUMBER(10),
  MULTICTE_COMP_CATEGORIA         NUMBER(10),
  FLUXO_ENTRADA            VARCHAR2(2),
  -- Species and series of the notes the company issues on receiving: raw material, sale returns and
  -- rural producers' notes.
  SERIE_MATERIA_PRIMA             VARCHAR2(3),
  ESPECIE_MATERIA_PRIMA           VARCHAR2(10),
  SERIE_DEVOLUCAO_SAIDA           VARCHAR2(3),
  ESPECIE_DEVOLUCAO_SAIDA         VARCHAR2(10),
  SERIE_NFE_ENT_PRODUTOR_RURAL    VARCHAR2(3),
  ESPECIE_NFE_ENT_PRODUTOR_RURAL  VARCHAR2(10),
  -- The contract model of subcontracted transport.
  ID_MODELO_DOCUMENTO_CONTRATO    NUMBER(10),
  -- Above 0 a weight-break return is not closed with a reception difference.
  LIMITE_QUEBRA_PESO              NUMBER(15,3),
  -- Trafegus's default risk-management plan and the Apisul API of the company.
  CODIGO_PGR_PADRAO               VARCHAR2(20),
  ID_API_APISUL                   NUMBER(10),
  -- SafeTrace: the service address, its login, the recipient of failure notices and their text.
  URL_SAFE_TRACE                  VARCHAR2(200),
  USUARIO_SAFE_TRACE              VARCHAR2(60),
  SENHA_SAFE_TRACE                VARCHAR2(60),
  DESTINATARIO_SAFE_TRACE         VARCHAR2(200),
  ID_AUTO_TEXTO_SAFE_TRACE        NUMBER(10),
  -- The monitoring web service of the company ("R" layout, SOAP): its address (also the namespace of its
  -- operations), login, the anomaly code of a cancellation, the trip's temperatures and monitoring kind.
  WEB_SERVICE_URL                 VARCHAR2(200),
  WEB_SERVICE_USUARIO             VARCHAR2(60),
  WEB_SERVICE_SENHA               VARCHAR2(60),
  CODIGO_CANCELAMENTO             VARCHAR2(30),
  TEMPERATURA_MINIMA              NUMBER(5),
  TEMPERATURA_MAXIMA              NUMBER(5),
  TIPO_MONITORAMENTO              VARCHAR2(30),
  -- 1: a customer-return note's title takes the orders' contractual discount.
  GERA_DESC_TIT_ACORDO_COMERCIAL  NUMBER(1),
  CONSTRAINT PK_PARAMETROS_VEN PRIMARY KEY (CODIGO_EMPRESA)
);

CREATE SEQUENCE VELDA_VEN.SQ_ENTIDADE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ENTIDADE (
  ID_ENTIDADE         NUMBER(10) NOT NULL,
  CODIGO_CLIENTE      NUMBER(10),
  RAZAO_SOCIAL        VARCHAR2(100),
  NOME_FANTASIA       VARCHAR2(100),
  TIPO_PESSOA         VARCHAR2(1),
  CPF_CNPJ            VARCHAR2(20),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(10),
  NUMERO_COMPLEMENTO  VARCHAR2(60),
  BAIRRO              VARCHAR2(60),
  CODIGO_CIDADE       NUMBER(10),
  UF                  VARCHAR2(2),
  CEP                 VARCHAR2(10),
  EMAIL               VARCHAR2(200),
  SITUACAO            VARCHAR2(1) DEFAULT 'A',
  ATIVA               NUMBER(1) DEFAULT 1,
  IGNORAR_CONSULTA_SEFAZ  NUMBER(1) DEFAULT 0,
  -- The code an entity is known by on screens (customers, agents, third parties).
  CODIGO_ENTIDADE     NUMBER(10),
  TIPO_ENTIDADE       VARCHAR2(1),
  RG_INSCRICAO        VARCHAR2(20),
  NAO_CONTRIBUINTE_ICMS  NUMBER(1),
  SIMPLES_NACIONAL    NUMBER(1),
  -- NF-e TXT import files: the company's issuer settings, the category and payment switches the note
  -- data reads, entity phones and countries, the note items and their batch rows.
  TELEFONE            VARCHAR2(20),
  -- The party's municipal registration (the taker of a service note).
  INSCRICAO_MUNICIPAL  VARCHAR2(20),
  ID_PAIS             NUMBER(10),
  -- The name the XML import shows for a document's emitter.
  NOME                VARCHAR2(100),
  CONSTRAINT PK_ENTIDADE PRIMARY KEY (ID_ENTIDADE)
);
-- Roles of an entity (client of rural properties, livestock supplier ...) by entity type.
CREATE TABLE VELDA_VEN.TIPO_ENTIDADE (
  ID_TIPO_ENTIDADE      NUMBER(10) NOT NULL,
  CODIGO_TIPO_ENTIDADE  NUMBER(5),
  DESCRICAO             VARCHAR2(60),
  CONSTRAINT PK_TIPO_ENTIDADE PRIMARY KEY (ID_TIPO_ENTIDADE)
);
-- The entity types a database user picks parties from (the freight bill's sender, recipient and
-- consignee lookups).
CREATE TABLE VELDA_VEN.SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE  NUMBER(10) NOT NULL,
  USERNAME           VARCHAR2(30),
  CONSTRAINT PK_SETUP_ENTIDADE PRIMARY KEY (ID_SETUP_ENTIDADE)
);
CREATE TABLE VELDA_VEN.ITEM_SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE  NUMBER(10) NOT NULL,
  ID_TIPO_ENTIDADE   NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_VEN.RELACIONAMENTO_ENTIDADE (
  ID_ENTIDADE       NUMBER(10) NOT NULL,
  ID_TIPO_ENTIDADE  NUMBER(10) NOT NULL
);

-- Order detail: the company's stock-quota mode and credit-analysis switch, the users allowed to ask
-- for credit, and the entity view the lookups of the order header list.
CREATE TABLE VELDA_VEN.PERMISSAO_ANALISE_CREDITO (
  USUARIO            VARCHAR2(30) NOT NULL,
  SOLICITAR_CREDITO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PERMISSAO_ANALISE_CREDITO PRIMARY KEY (USUARIO)
);
CREATE VIEW VELDA_VEN.V_ENTIDADE AS
  SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME_FANTASIA FANTASIA, RAZAO_SOCIAL NOME, CPF_CNPJ, ATIVA
    FROM VELDA_VEN.ENTIDADE;

CREATE SEQUENCE VELDA_VEN.SQ_ENTIDADE_EMAIL START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER(10) NOT NULL,
  ID_ENTIDADE        NUMBER(10) NOT NULL,
  EMAIL              VARCHAR2(200),
  TIPO_MAIL          VARCHAR2(30),
  -- ---- e-Doc manager: TX2 switches, intermediaries, retained ICMS-ST control, pallet vouchers ----
  ID_CLIENTE_MAIL    NUMBER(10),
  CONSTRAINT PK_ENTIDADE_EMAIL PRIMARY KEY (ID_ENTIDADE_EMAIL)
);

-- Products typed by hand for a stand-alone certificate or guide (host screen), and the certificate
-- description of a product that wins over its own.
CREATE TABLE VELDA_VEN.TEMP_CERTIFICADO_AVULSA (
  ID_TEMP_CERTIFICADO_AVULSA  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO          NUMBER(10),
  PESO                        NUMBER(15,3),
  VOLUME                      NUMBER(15,3),
  NATUREZA                    VARCHAR2(30),
  CONSTRAINT PK_TEMP_CERTIFICADO_AVULSA PRIMARY KEY (ID_TEMP_CERTIFICADO_AVULSA)
);
CREATE TABLE VELDA_VEN.COMPOSICAO_CERTIFICADO (
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(200),
  -- The certificate line of a composed product: boxes per unit and share of the weight (0: as invoiced).
  QUANTIDADE          NUMBER(15,3),
  PERCENTUAL          NUMBER(7,3),
  CONSTRAINT PK_COMPOSICAO_CERTIFICADO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);
CREATE TABLE VELDA_VEN.PRODUTO (
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  CODIGO_PRODUTO      NUMBER(10),
  DESCRICAO           VARCHAR2(100),
  CODIGO_PRODUTO_ANP  VARCHAR2(20),
  INDICE_MISTURA      NUMBER(15,4),
  ID_CLASSIFICACAO_FISCAL  NUMBER(10),
  UNIDADE_MEDIDA      VARCHAR2(6),
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6),
  CODIGO_UNIDADE_PESO  VARCHAR2(6),
  PESO_LIQUIDO        NUMBER(15,4),
  SEQUENCIAL_GRUPO_ICMS  NUMBER(10),
  QUANTIDADE_CAIXA    NUMBER,
  NATUREZA            VARCHAR2(1),
  TRIBUTA_IPI         NUMBER(1),
  -- 1 = short ("Em Falta").
  INF_PESO_BRUTO_FECHA_ROMANEIO  NUMBER(1) DEFAULT 0,
  ID_EMBALAGEM        NUMBER(10),
  -- What a goods return took back of the item: quantity, kind letter ("D", "B", "Q", "R", "O") and reason.
  QUANTIDADE_EMBALAGEM  NUMBER(15,3),
  CODIGO_MATERIAL     NUMBER(10),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  TIPO_CLASSIFICACAO  VARCHAR2(3),
  DESCRICAO_FATURAMENTO  VARCHAR2(120),
  DESCRICAO_EXPORTACAO  VARCHAR2(120),
  -- Invoicing a loading list: weight divergence and its release, hook and pallet weights, product lines,
  -- order-export files, zizevidi distribution, exported quantities and stock accounts of the items.
  SEQUENCIAL_LINHA    NUMBER(10),
  -- The invoiced-note detail: fixed freight of a category, the item's reference price, discount and
  -- current account, and the product's volume species, brand and gross weight.
  ESPECIE_VOLUME      VARCHAR2(30),
  MARCA               VARCHAR2(30),
  PESO_BRUTO          NUMBER(15,4),
  -- Whether the product may be loaded from the day's production; copied to the order's items.
  PERMITE_CARREGAR_PRODUCAO_DIA  NUMBER(1),
  -- How a quantity of a product converts to its material's unit ("E": divided by QUANTIDADE_CAIXA;
  -- otherwise multiplied).
  METODO_CONVERSAO_UNIDADE  VARCHAR2(1),
  ROMANEIO_COMPOSICAO  NUMBER(1) DEFAULT 0,
  -- Stock reservations of order items: a main product (PRINCIPAL 1) is offered in boxes and pallets once its
  -- batches have rested TEMPO_INCUBACAO hours; FORMA_MOVIMENTACAO "L" counts a batch by its QUANTIDADE,
  -- anything else as one box.
  PRINCIPAL           NUMBER(1),
  TEMPO_INCUBACAO     NUMBER(5),
  FORMA_MOVIMENTACAO  VARCHAR2(1),
  TIPO_UNIDADE_EXPEDICAO  VARCHAR2(1),
  PERMITE_PRODUCAO_ENCOMENDA  NUMBER(1),
  FORMA_EXPEDICAO_PADRAO  VARCHAR2(1),
  -- Per unit: the individual packaging and the production tare, in the gross weight of an item.
  EMBALAGEM_INDIVIDUAL  NUMBER(15,4),
  TARA_PRODUCAO       NUMBER(15,4),
  -- How the product is kept in transport (chilled, frozen), for the freight bill's conditions.
  ID_TIPO_CONSERVACAO  NUMBER(10),
  -- Certificates and guides: the name printed on them and whether the product is edible (1).
  DESCRICAO_CERTIFICADO  VARCHAR2(100),
  -- The S.I.F. number of the plant the product is made in (the Dramor guide prints it).
  SIF                    VARCHAR2(20),
  COMESTIVEL           NUMBER(1),
  -- The production and validity text some certificates print under the product (up to 200).
  VALIDADE_CERTIFICADO  VARCHAR2(200),
  -- PIS and COFINS collected in advance; ICMS retained by tax substitution (the Silvatro form's notes).
  SUBSTITUICAO_PIS_COFINS  NUMBER(1),
  SUBSTITUICAO_RETENCAO    NUMBER(1),
  CLASSIFICACAO_FISCAL  VARCHAR2(10),
  EMBALAGEM             VARCHAR2(20),
  -- Tare of a product: the collective wrapping's weight (EMBALAGEM_INDIVIDUAL per packed unit), and 1
  -- when the shipped quantity is already a weight.
  EMBALAGEM_COLETIVA    NUMBER(15,4),
  APURACAO_QUANTIDADE_EXPEDIDA  NUMBER(1),
  -- The product's IPI rate, printed on Marvesk's company-6 return form.
  ALIQUOTA_IPI          NUMBER(7,2),
  -- The product's own observation, printed under it on Silvatro's return form.
  OBSERVACAO            VARCHAR2(200),
  -- The warehouse a product is produced into.
  CODIGO_ALMOXARIFADO  NUMBER(10),
  -- The product's code at Ravex.
  ID_INTEGRACAO_RAVEX  NUMBER(10),
  -- The product's own bar code, when it has no EAN-13 of the company.
  CODIGO_BARRA        VARCHAR2(40),
  UNIDADE_MEDIDA_INDEA      VARCHAR2(10),
  PRECO_VENDA               NUMBER(15,4),
  VOLUME                    NUMBER(15,4),
  -- Stock units of the material in one unit of the product.
  FATOR_CONVERSAO           NUMBER(15,6),
  CONSTRAINT PK_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);
CREATE TABLE VELDA_VEN.TIPO_CONSERVACAO (
  ID_TIPO_CONSERVACAO  NUMBER(10) NOT NULL,
  DESCRICAO            VARCHAR2(60),
  CONSTRAINT PK_TIPO_CONSERVACAO PRIMARY KEY (ID_TIPO_CONSERVACAO)
);
-- The EAN codes of each company's products ("P") and materials ("M"), by standard.
CREATE TABLE VELDA_VEN.PRODUTO_EAN (
  ID_PRODUTO_EAN  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5),
  NATUREZA        VARCHAR2(1),
  CODIGO          NUMBER(10),
  CODIGO_EAN      VARCHAR2(14),
  PADRAO          VARCHAR2(2),
  CONSTRAINT PK_PRODUTO_EAN PRIMARY KEY (ID_PRODUTO_EAN)
);

CREATE TABLE VELDA_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(60),
  ATIVA                        NUMBER(1) DEFAULT 1,
  -- The credit tolerance (percent of the client's limit) an order category grants.
  TOLERANCIA                   NUMBER(7,2),
  CODIGO_OBJETO_CUSTO          NUMBER(10),
  NECESSITA_APROVACAO          VARCHAR2(1),
  CONSULTA_SIT_CLIENTE_SEFAZ   NUMBER(1),
  GERAR_NOTA_REMESSA           NUMBER(1),
  VALIDA_SUFRAMA               NUMBER(1),
  GERA_CONSISTENCIA_ENTRADA    NUMBER(1),
  VENDA_EXPORTACAO_INDIRETA    NUMBER(1),
  PERMISSAO_EMPRESA            NUMBER(1) DEFAULT 0,
  RETORNO_BENEF_TERCEIRO       NUMBER(1),
  INFORMAR_QTDE_AUX_MOV_ESTOQUE  NUMBER(1),
  UTILIZA_COTA_ESTOQUE         NUMBER(1),
  BLOQUEIA_FORMA_EXPEDICAO     NUMBER(1),
  BLOQUEIO_POR_LIMITE          NUMBER(1),
  CODIGO_MODELO_DOCUMENTO      VARCHAR2(2),
  -- The category's own default among the listed ones ("Principal"), an order for goods missing from an
  -- earlier delivery (names its return note), and reserved note numbers (country 5860).
  CATEGORIA_DEFAULT            NUMBER(1) DEFAULT 0,
  FATURAMENTO_PRODUTO_FALTA    NUMBER(1) DEFAULT 0,
  UTILIZA_NUMERACAO_NF_RESERVADA  NUMBER(1),
  VENDA_EXPORTACAO_LOTE        NUMBER(1),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  GERA_DOC_SEM_VALIDADE_FISCAL  NUMBER(1) DEFAULT 0,
  OBRIGA_CONFERENCIA_PESAGEM   NUMBER(1) DEFAULT 0,
  -- ---- e-Doc manager: TX2 switches, intermediaries, retained ICMS-ST control, pallet vouchers ----
  CNPJ_INTERMEDIADOR           VARCHAR2(14),
  IDENTIFICACAO_PERFIL         VARCHAR2(60),
  -- NF-e TXT import files: the company's issuer settings, the category and payment switches the note
  -- data reads, entity phones and countries, the note items and their batch rows.
  VENDA_ORGAO_PUBLICO          NUMBER(1) DEFAULT 0,
  CALCULA_ICMS_SOBRE_FRETE     NUMBER(1) DEFAULT 0,
  CATEGORIA_SEROSA             NUMBER(1) DEFAULT 0,
  SERIE                        VARCHAR2(3),
  ESPECIE                      VARCHAR2(10),
  OPERACAO                     VARCHAR2(1),
  -- What a category allows and means for typed (stand-alone) notes.
  PERMITE_NOTA_AVULSA          NUMBER(1) DEFAULT 0,
  NOTA_COMPLEMENTO             NUMBER(1) DEFAULT 0,
  NFE_PRODUTOR_RURAL           NUMBER(1) DEFAULT 0,
  UTILIZA_SERIE_ESPECIFICA     NUMBER(1) DEFAULT 0,
  SERIE_ESPECIFICA             VARCHAR2(3),
  ESPECIE_ESPECIFICA           VARCHAR2(10),
  NOTA_TRANSFERENCIA_ICMS      NUMBER(1) DEFAULT 0,
  LANCAR_ITEM_VALOR_TOTAL      NUMBER(1) DEFAULT 0,
  OPERACAO_CONTROLE_PATRIMONIAL  VARCHAR2(1),
  NFE_TRANSMITIDA_FORA_SISTEMA  NUMBER(1) DEFAULT 0,
  -- Notes of the category move assets: cancelling one puts its assets back.
  CONTROLE_PATRIMONIAL         VARCHAR2(1),
  NOTA_SERVICO_ELETRONICA      NUMBER(1) DEFAULT 0,
  SUB_OPERACAO                 VARCHAR2(5),
  ID_MODELO_DOCUMENTO_EFD      NUMBER(10),
  OBRIGATORIO_TITULO_RECEBER   NUMBER(1),
  INFORMAR_OS_TERCEIRO         NUMBER(1) DEFAULT 0,
  CUPOM_FISCAL_REFERENCIADO    NUMBER(1) DEFAULT 0,
  INFORMAR_REF_NFE             NUMBER(1) DEFAULT 0,
  -- The invoiced-note detail: fixed freight of a category, the item's reference price, discount and
  -- current account, and the product's volume species, brand and gross weight.
  FRETE_VALOR_FIXO             NUMBER(1),
  -- The paper-form layout of an order category's notes.
  ID_LAYOUT_NOTA_FISCAL        NUMBER(10),
  GERA_ESTORNO_DEB_IND_DEVOLUCAO NUMBER(1),
  -- 1: the category's notes go to Sintegra's record 70 (freight bills need their carried note).
  REGISTRO_70                  NUMBER(1) DEFAULT 0,
  -- 1: the category's notes send goods to storage; their returns are pointed at from incoming notes.
  REMESSA_ARMAZENAGEM          NUMBER(1) DEFAULT 0,
  -- 'A': the note's receivables are due on presentation.
  VENCIMENTO_NOTA          VARCHAR2(1),
  CONSTRAINT PK_CATEGORIA_PEDIDO PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO)
);
-- Snapshots of clients' credit figures replicated from the head office (the order's history variant).
CREATE TABLE VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL (
  ID_HISTORICO_LIMITE_CREDITO     NUMBER(10) NOT NULL,
  CODIGO_CLIENTE                  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                  NUMBER(5),
  DATA_ATUALIZACAO                DATE,
  VALOR_CREDITO_TOTAL             NUMBER(15,2),
  VALOR_DEBITO_FINANCEIRO         NUMBER(15,2),
  VALOR_DEBITO_PEDIDOS_PENDENTES  NUMBER(15,2),
  VALOR_DEBITO_PED_EXIBICAO       NUMBER(15,2),
  VALOR_DEBITO_TOTAL              NUMBER(15,2),
  VALOR_DISPONIVEL                NUMBER(15,2),
  OBSERVACAO_ATUALIZACAO          VARCHAR2(200),
  SITUACAO_ATUALIZACAO            NUMBER(1),
  CONSTRAINT PK_HISTORICO_LIMITE_CREDITO_RPL PRIMARY KEY (ID_HISTORICO_LIMITE_CREDITO)
);

-- Loading lists; a child list names its master in SEQUENCIAL_ROMANEIO_MESTRE.
CREATE TABLE VELDA_VEN.ROMANEIO (
  SEQUENCIAL_ROMANEIO         NUMBER(10) NOT NULL,
  CODIGO_EMPRESA              NUMBER(5),
  DATA                        DATE,
  DATA_SAIDA                  DATE,
  ID_PESAGEM                  NUMBER(10),
  SEQUENCIAL_ROMANEIO_MESTRE  NUMBER(10),
  OBSERVACOES                 VARCHAR2(4000),
  NUMERO_LACRE                VARCHAR2(60),
  EXPEDIDO                    NUMBER(1) DEFAULT 0,
  -- The freight agreed for a container.
  POLYLINE_ROTEIRIZADOR       CLOB,
  ARQUIVO_IMPORTADO           BLOB,
  -- Shipping place of a list and of its orders ("M", "L", ...), and the registry situation of the order's
  -- customer found before invoicing and before shipping ("H" enabled, "B" blocked, "N" not consulted).
  LOCAL_EXPEDICAO             VARCHAR2(1),
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
  USUARIO_VISTO               VARCHAR2(30),
  PLACA_VEICULO               VARCHAR2(10),
  SEQUENCIAL_TRANSPORTADORA   NUMBER(10),
  LIBERADO                    NUMBER(1) DEFAULT 0,
  -- Loading lists: transport, seal, release, freight and monitoring data.
  SITUACAO                    VARCHAR2(1),
  TRANSBORDO_CARGA            NUMBER(1) DEFAULT 0,
  POSSUI_ROMANEIO_TRANSBORDO  NUMBER(1),
  DISTRIBUIR                  VARCHAR2(1),
  CODIGO_OBJETO_CUSTO         NUMBER(10),
  UF_PLACA                    VARCHAR2(2),
  HORARIO_LACRE               VARCHAR2(10),
  NUMERO_CERTIFICADO          VARCHAR2(60),
  QUANTIDADE_GANCHO           NUMBER(10),
  QUANTIDADE_GANCHEIRA        NUMBER(10),
  QUANTIDADE_PALLET           NUMBER(10),
  CODIGO_VEICULO              NUMBER(10),
  CODIGO_MOTORISTA            NUMBER(10),
  -- A driver typed on the loading list when not an employee.
  NOME_MOTORISTA              VARCHAR2(60),
  CPF_MOTORISTA               VARCHAR2(14),
  CODIGO_ENTREGADOR           NUMBER(10),
  CODIGO_ENTREGADOR2          NUMBER(10),
  FRETE                       VARCHAR2(2),
  VALOR_FRETE                 NUMBER(15,4),
  VALOR_FRETE_TABELA          NUMBER(15,4),
  -- The routed trip's distance; the order's share of the freight paid to the carrier.
  KM_TOTAL_VIAGEM_ROTEIRIZACAO  NUMBER(12,3),
  -- Whether the order takes part in the freight's apportion (empty reads as yes), and the ICMS retained
  -- on the freight service of an interstate order: service value, base, rate, value and nature of operation.
  NUMERO_CONTAINER            VARCHAR2(30),
  NUMERO_LACRE_AGENCIA        VARCHAR2(60),
  PLACA_CARRETA               VARCHAR2(10),
  PLACA_CARRETA2              VARCHAR2(10),
  CARREGAMENTO                VARCHAR2(60),
  ID_SETOR_ENTREGA            NUMBER(10),
  PAGAR_DESCARGA              NUMBER(1),
  PAGAR_ENTREGA               NUMBER(1),
  DESPESA_ADICIONAL_FRETE     NUMBER(15,2),
  JUSTIFICATIVA_ALTERACAO_FRETE  VARCHAR2(500),
  USUARIO_FECHAMENTO_FRETE    VARCHAR2(30),
  DATA_FECHAMENTO_FRETE       DATE,
  ID_CTE_PEDIDO               NUMBER(10),
  SELO_FISCAL_NUMERO          VARCHAR2(20),
  SELO_FISCAL_DIGITO          VARCHAR2(5),
  SELO_FISCAL_SERIE           VARCHAR2(10),
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
  ID_ARMAZEM_EXPORTACAO       NUMBER(10),
  LACRE_NAVIO                 VARCHAR2(60),
  LACRE_INSPECAO              VARCHAR2(60),
  CODIGO_MODALIDADE_FRETE     NUMBER(2),
  VALOR_DESCARGA              NUMBER(15,2),
  VALOR_PEDAGIO               NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  SQ_PRODUTO_PREDOMINANTE     NUMBER(10),
  TIPO_CARGA                  VARCHAR2(2),
  CEP_INICIAL                 VARCHAR2(10),
  CEP_FINAL                   VARCHAR2(10),
  DATA_LIBERACAO_FATURAMENTO  DATE,
  USUARIO_LIBERACAO_FATURAMENTO  VARCHAR2(30),
  ID_TIPO_OPERACAO_TRANSP     NUMBER(10),
  HORARIO_SAIDA               VARCHAR2(10),
  HORARIO_SAIDA_REMESSA       VARCHAR2(10),
  EXPORTACAO                  NUMBER(1) DEFAULT 0,
  STATUS_MONITORAMENTO        VARCHAR2(2),
  ID_INTEGRACAO_RAVEX         NUMBER(10),
  ID_VIAGEM_MONITORAMENTO     NUMBER(10),
  -- Invoicing a loading list: weight divergence and its release, hook and pallet weights, product lines,
  -- order-export files, zizevidi distribution, exported quantities and stock accounts of the items.
  DIFERENCA_PESO              NUMBER(15,3),
  USUARIO_LIBERACAO_PESO      VARCHAR2(30),
  DATA_LIBERACAO_PESO         DATE,
  JUSTIFICATIVA_LIBERACAO_PESO  VARCHAR2(1020),
  -- ---- Loading-list follow-ups of the e-Doc manager ----
  -- The trip's protocol at the monitoring service; carriers told by e-mail of their loading lists' notes
  -- (with their e-mail text) and carriers whose trips go to the monitoring service.
  PROTOCOLO_ENVIO_MONI        NUMBER(10),
  -- The copies of the last trip exchange with the SOAP monitoring service, and who sent or cancelled it.
  XML_ENVIO_MONITORAMENTO     CLOB,
  XML_RETORNO_MONITORAMENTO   CLOB,
  DATA_ENVIO_MONITORAMENTO    DATE,
  USUARIO_ENVIO_MONITORAMENTO VARCHAR2(30),
  DATA_CANCELAMENTO_MONI      DATE,
  USUARIO_CANCELAMENTO_MONI   VARCHAR2(30),
  MARCA_VEICULO               VARCHAR2(30),
  TIPO_TRANSPORTE             VARCHAR2(2),
  KM_INICIAL                  NUMBER(10,2),
  KM_FINAL                    NUMBER(12,3),
  -- Set when the loading list is closed.
  DATA_BAIXA                  DATE,
  -- Trip codes of the monitoring services: Trafegus's trip, Apisul's SMP ("number/year").
  ID_VIAGEM_TRAFEGUS          VARCHAR2(30),
  ID_INTEGRACAO_APISUL        VARCHAR2(30),
  ID_RETORNO_ROTEIRIZADOR   NUMBER(10),
  VALE                      NUMBER(1),
  SOBRA                     NUMBER(1),
  EM_EXPEDICAO              NUMBER(1),
  IMPRESSO_FATURAMENTO      NUMBER(1),
  IMPRESSO_ESTOQUE          NUMBER(1),
  NAO_POSSUI_BO             NUMBER(1),
  NAO_POSSUI_CHEQUE         NUMBER(1),
  EXPEDICAO_PALM            NUMBER(1),
  CONSTRAINT PK_ROMANEIO PRIMARY KEY (SEQUENCIAL_ROMANEIO)
);

-- ---- Sales orders ----

CREATE TABLE VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA               NUMBER(5) NOT NULL
);
CREATE TABLE VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE         NUMBER(10) NOT NULL,
  -- The default category of an agent or a client.
  CATEGORIA_DEFAULT            NUMBER(1) DEFAULT 0
);
CREATE TABLE VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE               NUMBER(10) NOT NULL,
  -- The default category of an agent or a client.
  CATEGORIA_DEFAULT            NUMBER(1) DEFAULT 0
);

-- Price tables: TIPO "CA" conditions listed per table, "CO" per table item, "UN" any condition.
CREATE TABLE VELDA_VEN.TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO   NUMBER(10) NOT NULL,
  NUMERO_TABELA             NUMBER(10),
  CODIGO_EMPRESA            NUMBER(5),
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(2),
  TIPO_PRECO                VARCHAR2(2),
  TIPO_QTDE_NEGOCIADA       VARCHAR2(1),
  VARIACAO_UNIDADE_VENDIDA  NUMBER(1) DEFAULT 0,
  CODIGO_INDICE             NUMBER(5),
  CANCELADO                 NUMBER(1) DEFAULT 0,
  -- What the price-table package answers for a table item: its floors and ceilings, the promotional and
  -- agreement prices and the weight negotiated; a table may derive from a base table.
  SEQUENCIAL_TABELA_PRECO_BASE  NUMBER(10),
  ID_TIPO_TABELA            NUMBER(10),
  CONSTRAINT PK_TABELA_PRECO PRIMARY KEY (SEQUENCIAL_TABELA_PRECO)
);
CREATE TABLE VELDA_VEN.OCORRENCIA_TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  DATA                     DATE,
  SITUACAO                 VARCHAR2(1)
);
CREATE TABLE VELDA_VEN.TABELA_PRECO_REPRESENTANTE (
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE     NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_VEN.TABELA_PRECO_CONDICAO (
  SEQUENCIAL_TABELA_PRECO        NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  -- The condition's surcharge and discount limit on the table, rounded to PRECISAO decimals.
  ACRESCIMO                      NUMBER(15,4),
  LIMITE_DESCONTO                NUMBER(15,4),
  PRECISAO                       NUMBER(2)
);
CREATE TABLE VELDA_VEN.ITEM_PRECO (
  SEQUENCIAL_TABELA_PRECO        NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO             NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  PRECO                          NUMBER(15,4),
  -- An item's discount, cost, whether it may be sold, and the money adjustments of its six quantity bands.
  DESCONTO                       NUMBER(15,4),
  PERMITE_DESCONTO               NUMBER(1),
  PRECO_CUSTO                    NUMBER(15,4),
  VENDA_LIBERADA                 NUMBER(1),
  FAIXA1                         NUMBER(15,3),
  FAIXA2                         NUMBER(15,3),
  FAIXA3                         NUMBER(15,3),
  FAIXA4                         NUMBER(15,3),
  FAIXA5                         NUMBER(15,3),
  FAIXA6                         NUMBER(15,3),
  VLR_DESCONTO_FAIXA             NUMBER(15,4),
  VLR_DESCONTO_FAIXA2            NUMBER(15,4),
  VLR_DESCONTO_FAIXA3            NUMBER(15,4),
  VLR_DESCONTO_FAIXA4            NUMBER(15,4),
  VLR_DESCONTO_FAIXA5            NUMBER(15,4),
  VLR_DESCONTO_FAIXA6            NUMBER(15,4),
  -- What the price-table package answers for a table item: its floors and ceilings, the promotional and
  -- agreement prices and the weight negotiated; a table may derive from a base table.
  PRECO_MINIMO                   NUMBER(15,4),
  PRECO_MINIMO_TABELA            NUMBER(15,4),
  PRECO_MAXIMO                   NUMBER(15,4),
  PRECO_PROMOCAO                 NUMBER(15,4),
  PRECO_ACORDO                   NUMBER(15,4),
  PESO_MINIMO_NEGOCIADO          NUMBER(15,3)
);

CREATE TABLE VELDA_VEN.CONDICAO_PAGAMENTO (
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  CODIGO_CONDICAO_PAGAMENTO      NUMBER(10),
  DESCRICAO                      VARCHAR2(100),
  -- NF-e TXT import files: the company's issuer settings, the category and payment switches the note
  -- data reads, entity phones and countries, the note items and their batch rows.
  TIPO_CONDICAO                  NUMBER(1),
  CONSTRAINT PK_CONDICAO_PAGAMENTO PRIMARY KEY (SEQUENCIAL_CONDICAO_PAGAMENTO)
);
CREATE TABLE VELDA_VEN.PARCELA_CONDICAO (
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10) NOT NULL,
  PARCELA                        NUMBER(3),
  DIAS                           NUMBER(5),
  QUANTIDADE_DIAS                NUMBER(5)
);

-- Sales teams, the users who type orders for them and their members (agents' entities).
-- The day's sales availability of a company: per product, allocated per sales region and per sales team.
CREATE TABLE VELDA_VEN.DISPONIBILIDADE_VENDA (
  ID_DISPONIBILIDADE_VENDA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA            NUMBER(5),
  DATA                      DATE,
  CONSTRAINT PK_DISPONIBILIDADE_VENDA PRIMARY KEY (ID_DISPONIBILIDADE_VENDA)
);
CREATE TABLE VELDA_VEN.DISPONIBILIDADE_PRODUTO (
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) NOT NULL,
  ID_DISPONIBILIDADE_VENDA    NUMBER(10),
  SEQUENCIAL_PRODUTO          NUMBER(10),
  CONSTRAINT PK_DISPONIBILIDADE_PRODUTO PRIMARY KEY (ID_DISPONIBILIDADE_PRODUTO)
);
CREATE TABLE VELDA_VEN.DISPONIBILIDADE_REGIAO (
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
  QUANTIDADE_INICIAL          NUMBER(15,3),
  QUANTIDADE_REALOCADA        NUMBER(15,3),
  VENDIDO                     NUMBER(15,3)
);
CREATE TABLE VELDA_VEN.DISPONIBILIDADE_EQUIPE_VENDA (
  ID_DISPONIBILIDADE_PRODUTO  NUMBER(10) NOT NULL,
  ID_EQUIPE_VENDA             NUMBER(10),
  QUANTIDADE_INICIAL          NUMBER(15,3),
  QUANTIDADE_REALOCADA        NUMBER(15,3),
  VENDIDO                     NUMBER(15,3)
);
CREATE TABLE VELDA_VEN.EQUIPE_VENDA (
  ID_EQUIPE_VENDA      NUMBER(10) NOT NULL,
  CODIGO_EQUIPE_VENDA  NUMBER(10),
  DESCRICAO            VARCHAR2(100),
  CONSTRAINT PK_EQUIPE_VENDA PRIMARY KEY (ID_EQUIPE_VENDA)
);
CREATE TABLE VELDA_VEN.EQUIPE_VENDA_USUARIO (
  ID_EQUIPE_VENDA          NUMBER(10) NOT NULL,
  USUARIO                  VARCHAR2(30) NOT NULL,
  VISUALIZA_PEDIDO_EQUIPE  NUMBER(1) DEFAULT 0
);
-- The users of a sales team, asked for each order of the team in the order list.
CREATE INDEX VELDA_VEN.IX_EQUIPE_VENDA_USUARIO_EQUIPE ON VELDA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USUARIO);
CREATE TABLE VELDA_VEN.EQUIPE_VENDA_MEMBRO (
  ID_EQUIPE_VENDA   NUMBER(10) NOT NULL,
  CODIGO_ENTIDADE   NUMBER(10) NOT NULL
);

CREATE TABLE VELDA_VEN.SECAO_COMERCIAL (
  ID_SECAO_COMERCIAL  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  CONSTRAINT PK_SECAO_COMERCIAL PRIMARY KEY (ID_SECAO_COMERCIAL)
);
CREATE TABLE VELDA_VEN.SECAO_COMERCIAL_CLIENTE (
  ID_SECAO_COMERCIAL  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE      NUMBER(10) NOT NULL,
  -- The price table a client buys at in one commercial section.
  SEQUENCIAL_TABELA_PRECO  NUMBER(10)
);
CREATE TABLE VELDA_VEN.PORTO (
  SEQUENCIAL_PORTO  NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(100),
  UF                VARCHAR2(2),
  CONSTRAINT PK_PORTO PRIMARY KEY (SEQUENCIAL_PORTO)
);

CREATE SEQUENCE VELDA_VEN.SQ_PEDIDO START WITH 5000 INCREMENT BY 1 NOCACHE;
-- Sales orders. SITUACAO: "E"/"A" open ("E" with FECHADO 1 pending), "C" cancelled, "F" invoiced, "R" rejected.
CREATE TABLE VELDA_VEN.PEDIDO (
  SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
  NUMERO_PEDIDO                  VARCHAR2(20),
  CODIGO_EMPRESA                 NUMBER(5) NOT NULL,
  DATA_EMISSAO                   DATE,
  DATA_FATURAMENTO               DATE,
  DATA_CRIACAO                   DATE DEFAULT SYSDATE,
  DATA_ALTERACAO                 DATE,
  USUARIO_ALTERACAO              VARCHAR2(30),
  DATA_CANCELAMENTO              DATE,
  USUARIO_CANCELAMENTO           VARCHAR2(30),
  USUARIO_DIGITACAO              VARCHAR2(30),
  SEQUENCIAL_CATEGORIA_PEDIDO    NUMBER(10),
  CODIGO_CLIENTE                 NUMBER(10),
  SEQUENCIAL_TABELA_PRECO        NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  CODIGO_REPRESENTANTE           NUMBER(10),
  COMISSAO                       NUMBER(7,4) DEFAULT 0,
  DATA_CHEGADA                   DATE,
  SEQUENCIAL_COTA                NUMBER(10),
  SEQUENCIAL_REDESPACHO          NUMBER(10),
  DESCONTO_PROMOCIONAL           NUMBER(15,6) DEFAULT 0,
  DESCONTO_ESPECIAL              NUMBER(15,2) DEFAULT 0,
  DESCONTO_DUPLICATA             NUMBER(15,2) DEFAULT 0,
  DESCONTO_CONCEDIDO             NUMBER(15,2) DEFAULT 0,
  PEDIDO_CLIENTE                 VARCHAR2(30),
  PREFERENCIA_FATURAMENTO        NUMBER(3),
  MERCADO                        VARCHAR2(1),
  VALOR_FRETE                    NUMBER(15,2) DEFAULT 0,
  CODIGO_NATUREZA_OPERACAO       NUMBER(10),
  CODIGO_NATUREZA_REMESSA        NUMBER(10),
  FORMA_PEDIDO                   VARCHAR2(1),
  ID_ESPECIE_COBRANCA            NUMBER(10),
  SEQUENCIAL_REGIAO_VENDA        NUMBER(10),
  SEQUENCIAL_SETOR_VENDA         NUMBER(10),
  DATA_ENTREGA                   DATE,
  TIPO_FRETE                     VARCHAR2(1),
  SEQUENCIAL_LOCAL_ENTREGA       NUMBER(10),
  ID_SECAO_COMERCIAL             NUMBER(10),
  ORDEM_CARREGAMENTO             NUMBER(5) DEFAULT 0,
  SEQUENCIAL_ROMANEIO            NUMBER(10),
  PEDIDO_PLATAFORMA              NUMBER(1) DEFAULT 0,
  ID_EQUIPE_VENDA                NUMBER(10),
  SITUACAO_SINTEGRA              VARCHAR2(1),
  SEQUENCIAL_PORTO               NUMBER(10),
  CODIGO_CLIENTE_REMESSA         NUMBER(10),
  CONDICAO_DESCONTO_VALOR        NUMBER(15,2),
  CONDICAO_DESCONTO_ACRESCER     NUMBER(15,2),
  DATA_EMBARQUE                  DATE,
  SERIE_RESERVADO_NOTA           VARCHAR2(3),
  NUMERO_RESERVADO_NOTA          NUMBER(10),
  NOTA_DEVOLUCAO                 NUMBER(10),
  OBS_CONT                       VARCHAR2(4000),
  QUANTIDADE_PREVISTA            NUMBER(15,3),
  DISTRIBUICAO_REDE              NUMBER(1) DEFAULT 0,
  CODIGO_MODALIDADE_FRETE        NUMBER(2),
  COBRAR_FRETE_VENDA             NUMBER(1) DEFAULT 0,
  REENTREGA                      NUMBER(1) DEFAULT 0,
  SITUACAO_SEFAZ_REMESSA         VARCHAR2(1),
  SITUACAO                       VARCHAR2(1),
  ORIGEM                         VARCHAR2(2),
  FECHADO                        NUMBER(1) DEFAULT 0,
  CARTAO_SITUACAO                VARCHAR2(1),
  SITUACAO_PRODUCAO              VARCHAR2(2),
  ID_CONTRATO                    NUMBER(10),
  PERCENTUAL_FATURAMENTO         VARCHAR2(10),
  PERCENTUAL_RECEBIMENTO         VARCHAR2(10),
  SEQUENCIAL_PEDIDO_ORIGEM       NUMBER(10),
  OBSERVACAO                     VARCHAR2(4000),
  OBSERVACAO_NOTA                VARCHAR2(4000),
  OBSERVACAO_CORPO_NOTA          VARCHAR2(4000),
  OBSERVACAO_CERTIFICADO         VARCHAR2(4000),
  OBSERVACAO_FRETE               VARCHAR2(4000),
  OBSERVACAO_PEDIDO              VARCHAR2(4000),
  OBSERVACAO_NOTA_REMESSA        VARCHAR2(4000),
  -- Revalidation after a reopen, the card payment link at the acquirer, the cancellation reason and
  -- the mark of an order printed by the order list.
  REVALIDAR_PEDIDO               NUMBER(1) DEFAULT 0,
  ID_LINK                        VARCHAR2(100),
  URL_LINK                       VARCHAR2(300),
  ORDER_NUMBER_LINK              VARCHAR2(100),
  SEQUENCIAL_MOTIVO_CANCELAMENTO  NUMBER(10),
  IMPRESSO                       NUMBER(1) DEFAULT 0,
  -- Shipping place of a list and of its orders ("M", "L", ...), and the registry situation of the order's
  -- customer found before invoicing and before shipping ("H" enabled, "B" blocked, "N" not consulted).
  LOCAL_EXPEDICAO                VARCHAR2(1),
  SITUACAO_SEFAZ_FATURAMENTO     VARCHAR2(1),
  SITUACAO_SEFAZ_EXPEDICAO       VARCHAR2(1),
  -- The routed trip's distance; the order's share of the freight paid to the carrier.
  VALOR_FRETE_PAGAR              NUMBER(15,2),
  -- Whether the order takes part in the freight's apportion (empty reads as yes), and the ICMS retained
  -- on the freight service of an interstate order: service value, base, rate, value and nature of operation.
  RATEIO_FRETE                   NUMBER(1),
  FRETE_VALOR_SERVICO_RETENCAO   NUMBER(15,2),
  FRETE_BASE_ICMS_RETENCAO       NUMBER(15,4),
  FRETE_ALIQUOTA_ICMS_RETENCAO   NUMBER(7,2),
  FRETE_VALOR_ICMS_RETENCAO      NUMBER(15,2),
  FRETE_CFOP_RETENCAO            NUMBER(10),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  EXPEDIDO                       NUMBER(1) DEFAULT 0,
  DESPESA_ADICIONAL              NUMBER(15,2),
  QUANTIDADE_PALLET              NUMBER(10),
  SEQUENCIAL_ROMANEIO_ANTERIOR   NUMBER(10),
  USUARIO_INCLUSAO_ROMANEIO      VARCHAR2(30),
  DATA_INCLUSAO_ROMANEIO         DATE,
  ID_INTEGRACAO_RAVEX            NUMBER(10),
  ID_ENTREGA_MONITORAMENTO       NUMBER(10),
  -- Invoiced notes: the order's print date and reprint flag, the category's series, species and
  -- operation, the sales parameters the list and the print layouts read, the note items, batch
  -- reservations distributed to note items and the entity account documents of a note.
  DATA_IMPRESSAO_NOTA            DATE,
  REIMPRIMIR_NOTA                NUMBER(1),
  -- The order's transaction at Supplier Pay.
  SUPPLIER_CODIGO_TRANSACAO      VARCHAR2(60),
  -- The currency index an order is sold in (the amount in words of its paper-form note).
  CODIGO_INDICE                  NUMBER(5),
  -- The carrier chosen on the order (the Galven and Silvatro forms read it).
  SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
  -- Pathfind's route id and point of interest of the order.
  ROTA_MONITORAMENTO_ID          VARCHAR2(60),
  ROTA_MONITORAMENTO_POI         VARCHAR2(60),
  VALOR                     NUMBER(15,2),
  CONSTRAINT PK_PEDIDO PRIMARY KEY (SEQUENCIAL_PEDIDO)
);
CREATE INDEX VELDA_VEN.IX_PEDIDO_EMPRESA_EMISSAO ON VELDA_VEN.PEDIDO (CODIGO_EMPRESA, DATA_EMISSAO);
CREATE INDEX VELDA_VEN.IX_PEDIDO_CLIENTE ON VELDA_VEN.PEDIDO (CODIGO_CLIENTE);
-- The orders of a loading list (invoicing, its notes' print).
CREATE INDEX VELDA_VEN.IX_PEDIDO_ROMANEIO ON VELDA_VEN.PEDIDO (SEQUENCIAL_ROMANEIO);
-- Refusals of the database's order validation (stand-in of its rules): the text it answers per order.
CREATE TABLE VELDA_VEN.PEDIDO_VALIDACAO_RECUSA (
  SEQUENCIAL_PEDIDO  NUMBER(10) NOT NULL,
  MENSAGEM           VARCHAR2(250)
);
-- Cancellation reasons of an order (key 1 is the system's own).
CREATE TABLE VELDA_VEN.MOTIVO_CANCELAMENTO (
  SEQUENCIAL_MOTIVO_CANCELAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO                       VARCHAR2(100),
  CONSTRAINT PK_MOTIVO_CANCELAMENTO PRIMARY KEY (SEQUENCIAL_MOTIVO_CANCELAMENTO)
);
-- One row per route imported from the route planner, and the routes whose plate named no vehicle.
CREATE TABLE VELDA_VEN.RETORNO_ROTEIRIZADOR (
  ID_RETORNO_ROTEIRIZADOR  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(5),
  DATA_IMPORTACAO          DATE,
  NOME_ARQUIVO             VARCHAR2(100),
  SITUACAO                 VARCHAR2(1),
  CONSTRAINT PK_RETORNO_ROTEIRIZADOR PRIMARY KEY (ID_RETORNO_ROTEIRIZADOR)
);
CREATE TABLE VELDA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (
  ID_INCONSISTENCIA         NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO       NUMBER(10),
  DESCRICAO_INCONSISTENCIA  VARCHAR2(200),
  CODIGO_EMPRESA            NUMBER(5),
  DATA_IMPORTACAO           DATE,
  SEQUENCIAL_PEDIDO         NUMBER(10),
  PLACA                     VARCHAR2(10),
  CONSTRAINT PK_RETORNO_ROTEIRIZADOR_INCON PRIMARY KEY (ID_INCONSISTENCIA)
);
CREATE SEQUENCE VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1 INCREMENT BY 1 NOCACHE;
-- Route-planner returns an order was planned in.
CREATE TABLE VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (
  ID_RETORNO_ROTEIRIZADOR_PEDIDO  NUMBER(10) NOT NULL,
  ID_RETORNO_ROTEIRIZADOR         NUMBER(10),
  SEQUENCIAL_PEDIDO               NUMBER(10),
  CODIGO_EMPRESA                  NUMBER(5),
  PLACA                           VARCHAR2(10),
  ORDEM_CARREGAMENTO              NUMBER(10)
);

CREATE SEQUENCE VELDA_VEN.SQ_ITEM_PEDIDO START WITH 1 INCREMENT BY 1 NOCACHE;
-- Order items. TIPO_UNIDADE_MEDIDA "U": sold by the unit; otherwise by weight.
CREATE TABLE VELDA_VEN.ITEM_PEDIDO (
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO      NUMBER(10),
  TIPO_UNIDADE_MEDIDA     VARCHAR2(1),
  QUANTIDADE              NUMBER(15,3),
  QUANTIDADE_ORIGINAL     NUMBER(15,3),
  QUANTIDADE_CORTADA      NUMBER(15,3),
  QUANTIDADE_EXPEDIDO     NUMBER(15,3),
  QUANTIDADE_PESO         NUMBER(15,3),
  PESO_MEDIO_ESTOQUE      NUMBER(15,4),
  EXPEDIDO                NUMBER(1) DEFAULT 0,
  VALOR_UNITARIO          NUMBER(15,4),
  VALOR_UNITARIO_MINIMO   NUMBER(15,4),
  MODO_EMBARQUE           VARCHAR2(1),
  PESO_MINIMO_EMBARQUE    NUMBER(15,3),
  PESO_BRUTO              NUMBER(15,3),
  COMPOSICAO              NUMBER(1) DEFAULT 0,
  -- The culture an agricultural product is sold for (its prescription).
  ID_CULTURA              NUMBER(10),
  -- ---- Loading-list detail screen: items without reader, closing, weights, certificates ----
  QUANTIDADE_PESO_BRUTO   NUMBER(15,3),
  NUMERO_LOTE_PRODUTO     VARCHAR2(30),
  -- 1 = short ("Em Falta").
  CANCELADO               NUMBER(1) DEFAULT 0,
  ROTULO                  VARCHAR2(30),
  -- Order items as the order detail types them: prices, commission, billing and customer data, the item's own
  -- price table, FIFO campaign and cut total.
  VALOR_UNITARIO_TABELA   NUMBER(15,4),
  VALOR_UNITARIO_US       NUMBER(15,4),
  ACRESCIMO_FINANCEIRO    NUMBER(15,4),
  DESCONTO                NUMBER(15,4),
  DATA_VALIDADE           DATE,
  PRECO_CUSTO             NUMBER(15,4),
  PESO_MINIMO_EXPEDICAO   NUMBER(15,3),
  ID_CONTRATO             NUMBER(10),
  ID_TABELA_PCP           NUMBER(10),
  COMISSAO                NUMBER(15,2),
  SEQUENCIAL_PRODUTO_FATURAMENTO  NUMBER(10),
  PERMITE_CARREGAR_PRODUCAO_DIA  NUMBER(1),
  ID_ORDEM_VENDA          NUMBER(10),
  ID_DESTINO_ABATE        NUMBER(10),
  LIMITE_CREDITO_CLIENTE  NUMBER(15,2),
  PESO_MINIMO_NEGOCIADO   NUMBER(15,3),
  CODIGO_ITEM_PEDIDO_CLIENTE  NUMBER(10),
  CODIGO_PRODUTO_CLIENTE  VARCHAR2(60),
  QUANTIDADE_AUXILIAR     NUMBER(15,3),
  OBSERVACAO              VARCHAR2(2000),
  NUMERO_DRAWNBACK        VARCHAR2(30),
  DESATIVAR_CONTRATO      NUMBER(1),
  TRAVA_QTDE_ITEM_REFATURADO  NUMBER(1),
  ID_CAMPANHA_FIFO        NUMBER(10),
  PRODUTO_ENCOMENDA       NUMBER(1),
  SEQUENCIAL_TABELA_PRECO  NUMBER(10),
  QUANTIDADE_CORTE        NUMBER(15,3),
  -- The item's cuts: the amount taken back from the cut total, the last cut's date, user and reason, and the
  -- discard that ends the cut's pending state.
  QUANTIDADE_RESGATADA    NUMBER(15,3),
  DATA_CORTE              DATE,
  USUARIO_CORTE           VARCHAR2(30),
  JUSTIFICATIVA_CORTE     VARCHAR2(100),
  DATA_DESCARTE           DATE,
  USUARIO_DESCARTE        VARCHAR2(30),
  -- What a goods return took back of the item: quantity, kind letter ("D", "B", "Q", "R", "O") and reason.
  QUANTIDADE_DEVOLVIDA    NUMBER(15,3),
  TIPO_DEVOLUCAO          VARCHAR2(1),
  CODIGO_MOTIVO_DEVOLUCAO  NUMBER(10),
  -- An item's billing unit when it is billed in another unit than it is sold.
  UNIDADE_MEDIDA_FATURAMENTO  VARCHAR2(6),
  QUANTIDADE_FATURAMENTO  NUMBER(15,3),
  VALOR_UNITARIO_FATURAMENTO  NUMBER(15,4),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  QUANTIDADE_FATURAR      NUMBER(15,3),
  -- Invoicing a loading list: weight divergence and its release, hook and pallet weights, product lines,
  -- order-export files, zizevidi distribution, exported quantities and stock accounts of the items.
  SEQ_CONTA_CORRENTE_ENTRADA  NUMBER(10),
  -- The description the item is invoiced by, when it differs from the product's.
  DESCRICAO_FATURAMENTO   VARCHAR2(200),
  -- The contractual discount of the item (a trade bill with an abatement refers to the agreement).
  DESCONTO_CONTRATUAL     NUMBER(7,4),
  ID_INTEGRACAO_RAVEX     VARCHAR2(40),
  CONSTRAINT PK_ITEM_PEDIDO PRIMARY KEY (SEQUENCIAL_ITEM_PEDIDO)
);
CREATE INDEX VELDA_VEN.IX_ITEM_PEDIDO_PEDIDO ON VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO);
CREATE TABLE VELDA_VEN.ITEM_PEDIDO_LOG (
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  LIBERACAO               NUMBER(1)
);
CREATE TABLE VELDA_VEN.ITEM_PEDIDO_LOTE (
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  LOTE                    VARCHAR2(30),
  ID_ITEM_PEDIDO_LOTE     NUMBER(10),
  ID_LOTE                 VARCHAR2(40),
  PESO                    NUMBER(15,3),
  NUMERO_CAIXA            VARCHAR2(20),
  DATA_PRODUCAO           DATE,
  SEQUENCIAL_PRODUTO      NUMBER(10),
  QUANTIDADE              NUMBER(15,3),
  DATA_MOVIMENTACAO       DATE,
  PESO_EMBALAGEM          NUMBER(15,3),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  ID_LOTE_ENTRADA         NUMBER(10),
  -- Numbering of typed notes.
  DISTRIBUIDO             NUMBER(1),
  ID_ITEM_SAIDA_PRODUTO   NUMBER(10),
  ID_LOTE_VALIDADE        NUMBER(10),
  ID_ITEM_PRATELEIRA      NUMBER(10),
  CODIGO_ALMOXARIFADO     NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  DATA_DEVOLUCAO          DATE,
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10),
  CONTA_CORRENTE_CANCELADA  NUMBER(1),
  LIBERADO                NUMBER(1),
  USUARIO_CRIACAO         VARCHAR2(30),
  -- The slaughter an order item's batch comes from: its lot, species and sequence (the receipts'
  -- traceability page).
  ID_LOTE_ABATE           NUMBER(10),
  ESPECIE_ABATE           VARCHAR2(30),
  SEQUENCIA_ABATE         NUMBER(10)
);

-- The order list's items ask, for each item, for its price releases and its boxes.
CREATE INDEX VELDA_VEN.IX_ITEM_PEDIDO_LOG_ITEM ON VELDA_VEN.ITEM_PEDIDO_LOG (SEQUENCIAL_ITEM_PEDIDO);
CREATE INDEX VELDA_VEN.IX_ITEM_PEDIDO_LOTE_ITEM ON VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO);

-- Export orders (kept out of the order list unless consulted).
CREATE TABLE VELDA_VEN.CONTAINER (
  SEQUENCIAL_CONTAINER  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO     NUMBER(10),
  NUMERO_CONTAINER      VARCHAR2(20),
  -- The freight agreed for a container.
  ID_CONTAINER          NUMBER(10),
  VALOR_FRETE           NUMBER(15,2),
  -- Orders on loading lists: shipping, extra expenses, pallets, grouping and monitoring.
  FATURAMENTO_ANTECIPADO  NUMBER(1) DEFAULT 0,
  -- The exchange rate of the container's invoice (the export forms print it).
  VALOR_TAXA_CAMBIO     NUMBER(15,6),
  -- The export invoice the container ships under (VELDA_VEN.INVOICE).
  ID_INVOICE            NUMBER(10)
);

-- Product lines released to each representative.
CREATE TABLE VELDA_VEN.LINHA_REPRESENTANTE (
  SEQUENCIAL_LINHA      NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  DESCONTO              NUMBER(15,4),
  COMISSAO              NUMBER(7,2)
);
-- FIFO campaigns: products sold off at a campaign price during the campaign's validity.
CREATE TABLE VELDA_VEN.CAMPANHA_FIFO (
  ID_CAMPANHA_FIFO       NUMBER(10) NOT NULL,
  DESCRICAO              VARCHAR2(100),
  CODIGO_EMPRESA         NUMBER(5),
  DATA_VIGENCIA_INICIAL  DATE,
  DATA_VIGENCIA_FINAL    DATE,
  CONSTRAINT PK_CAMPANHA_FIFO PRIMARY KEY (ID_CAMPANHA_FIFO)
);
CREATE TABLE VELDA_VEN.CAMPANHA_FIFO_ITEM (
  ID_CAMPANHA_FIFO    NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  PRECO               NUMBER(15,4)
);
CREATE TABLE VELDA_VEN.ORDEM_VENDA (
  ID_ORDEM_VENDA  NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  CODIGO_EMPRESA  NUMBER(5),
  -- The plant's and the customer's reference numbers of the order.
  NUMERO_REFERENCIA_FRIGORIFICO VARCHAR2(60),
  NUMERO_REFERENCIA_CLIENTE     VARCHAR2(60),
  -- The currency of the order (an index of VELDA_FIN.INDICE).
  CODIGO_MOEDA                  NUMBER(5),
  CONSTRAINT PK_ORDEM_VENDA PRIMARY KEY (ID_ORDEM_VENDA)
);

-- Packaging of a product; PESO per box.
CREATE TABLE VELDA_VEN.EMBALAGEM (
  ID_EMBALAGEM  NUMBER(10) NOT NULL,
  DESCRICAO     VARCHAR2(60),
  PESO          NUMBER(15,4),
  CONSTRAINT PK_EMBALAGEM PRIMARY KEY (ID_EMBALAGEM)
);

-- The usual crew of a vehicle.
CREATE TABLE VELDA_VEN.PARAMETRO_EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL,
  CODIGO_MOTORISTA    NUMBER(10),
  CODIGO_ENTREGADOR   NUMBER(10),
  CONSTRAINT PK_PARAMETRO_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

CREATE TABLE VELDA_VEN.PARAMETRO_EXPORTACAO (
  CODIGO_EMPRESA                 NUMBER(5) NOT NULL,
  MASCARA_CERTIFICADO_SANITARIO  VARCHAR2(40),
  MASCARA_NUMERO_CONTAINER       VARCHAR2(40),
  CONSTRAINT PK_PARAMETRO_EXPORTACAO PRIMARY KEY (CODIGO_EMPRESA)
);

-- National sanitary certificates (CSN) that go with a loading list.
CREATE SEQUENCE VELDA_VEN.SQ_ROMANEIO_CERTIFICADO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ROMANEIO_CERTIFICADO (
  ID_ROMANEIO_CERTIFICADO         NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO             NUMBER(10),
  CERTIFICADO_SANITARIO_NACIONAL  VARCHAR2(40),
  CONSTRAINT PK_ROMANEIO_CERTIFICADO PRIMARY KEY (ID_ROMANEIO_CERTIFICADO)
);

-- Boxes of an order item (one row per box read or imported from the packing line's weights file).
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_PEDIDO_LOTE START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_VEN.BOLETIM_PEDIDO_REFATURADO (
  SEQUENCIAL_PEDIDO       NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10)
);
-- Items of return occurrences, by the order they return goods of.
CREATE TABLE VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
  ID_BOLETIM_OCORRENCIA_DEV_ITEM  NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV       NUMBER(10),
  SEQUENCIAL_PEDIDO               NUMBER(10),
  SEQUENCIAL_PRODUTO              NUMBER(10),
  -- What is returned: weight for products sold by the kilogram, quantity otherwise, at the sale's price.
  CODIGO_UNIDADE_MEDIDA           VARCHAR2(6),
  PESO                            NUMBER(15,4),
  QUANTIDADE                      NUMBER(15,4),
  VALOR_UNITARIO                  NUMBER(15,6),
  CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV_ITEM PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV_ITEM)
);
-- Physical receptions of returned goods of an outgoing note ('N' of a note), closed once counted.
CREATE TABLE VELDA_VEN.RECEPCAO_PRODUTO (
  ID_RECEPCAO_PRODUTO    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5),
  TIPO_RECEPCAO          VARCHAR2(1),
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  DATA_RECEPCAO          DATE,
  DATA_ENCERRAMENTO      DATE,
  NUMERO_NOTA_ENTRADA      NUMBER(10),
  SERIE                    VARCHAR2(3),
  ID_ENTIDADE              NUMBER(10),
  TIPO_DOCUMENTO           VARCHAR2(1),
  DATA_FIM_PROCESSO        DATE,
  USUARIO_FIM_PROCESSO     VARCHAR2(30),
  NUMERO_ROMANEIO          NUMBER(10),
  CONSTRAINT PK_RECEPCAO_PRODUTO PRIMARY KEY (ID_RECEPCAO_PRODUTO)
);
CREATE TABLE VELDA_VEN.ITEM_RECEPCAO_PRODUTO (
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10) NOT NULL,
  ID_RECEPCAO_PRODUTO       NUMBER(10),
  -- The product received, its quantity, weight and warehouse.
  SEQUENCIAL_PRODUTO        NUMBER(10),
  QUANTIDADE                NUMBER(15,3),
  PESO                      NUMBER(15,3),
  CODIGO_ALMOXARIFADO       NUMBER(10),
  -- Slaughter date and S.I.F. of a lot received from another plant.
  DATA_ABATE            DATE,
  SIF                   VARCHAR2(20),
  CONSTRAINT PK_ITEM_RECEPCAO_PRODUTO PRIMARY KEY (ID_ITEM_RECEPCAO_PRODUTO)
);

CREATE SEQUENCE VELDA_VEN.SQ_OCORRENCIA_PEDIDO START WITH 1 INCREMENT BY 1 NOCACHE;
-- Numbering occurrences of new orders (configuration controla_numeracao_pedido).
CREATE TABLE VELDA_VEN.OCORRENCIA_PEDIDO (
  ID_OCORRENCIA_PEDIDO    NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO       NUMBER(10),
  CODIGO_EMPRESA          NUMBER(5),
  DATA_ULT_ALTERACAO      DATE,
  STATUS_PEDIDO           NUMBER(2),
  USUARIO_ULT_ALT_PEDIDO  VARCHAR2(30),
  STATUS_FATURAMENTO      NUMBER(2),
  DATA_PEDIDO             DATE,
  CONSTRAINT PK_OCORRENCIA_PEDIDO PRIMARY KEY (ID_OCORRENCIA_PEDIDO)
);

-- Days before automatic cancellation for one agent of one company.
CREATE TABLE VELDA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (
  CODIGO_EMPRESA        NUMBER(5) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL,
  DIAS_CANCELAMENTO     NUMBER(5)
);

-- ICMS groups: the key products refer to and the code users know the group by; each group's rule rows
-- per destination region (DESTINO, the CODIGO_REGIAO_UF of the destination state) and order category,
-- with the rate, its reduction and the operation nature an invoiced-note item takes from them.
CREATE TABLE VELDA_VEN.GRUPO_ICMS (
  SEQUENCIAL_GRUPO_ICMS  NUMBER(10) NOT NULL,
  CODIGO_GRUPO_ICMS      NUMBER(10),
  DESCRICAO              VARCHAR2(100),
  CONSTRAINT PK_GRUPO_ICMS PRIMARY KEY (SEQUENCIAL_GRUPO_ICMS)
);
CREATE TABLE VELDA_VEN.ITEM_GRUPO_ICMS (
  SEQUENCIAL_GRUPO_ICMS        NUMBER(10) NOT NULL,
  DESTINO                      VARCHAR2(2),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  ALIQUOTA                     NUMBER(9,4),
  REDUCAO                      NUMBER(7,2),
  CODIGO_NATUREZA_OPERACAO     NUMBER(10),
  -- The SUFRAMA discount of a destination and category.
  DESCONTO_SUFRAMA             NUMBER(7,2),
  OBSERVACAO                   VARCHAR2(400),
  -- Invoicing a loading list: weight divergence and its release, hook and pallet weights, product lines,
  -- order-export files, zizevidi distribution, exported quantities and stock accounts of the items.
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  CALCULA_ICMSST_RETIDO_ANT    NUMBER(1),
  SEQUENCIAL_ITEM_GRUPO_ICMS   NUMBER(10),
  CST_SIMPLES_NACIONAL         VARCHAR2(3),
  CST_CONSUMIDOR_FINAL         VARCHAR2(3),
  POSSUI_EXCEC_SIMPLES_NACIONAL  NUMBER(1),
  ALIQUOTA_SIMPLES_NACIONAL    NUMBER,
  ALIQUOTA_CONSUMIDOR_FINAL    NUMBER,
  REDUCAO_SIMPLES_NACIONAL     NUMBER,
  REDUCAO_CONSUMIDOR_FINAL     NUMBER,
  ICMS_DIFERIDO                NUMBER,
  ICMS_DIFERIDO_SIMPLES_NACIONAL  NUMBER,
  ICMS_DIFERIDO_CONSUMIDOR_FINAL  NUMBER,
  IVA_INCISO                   VARCHAR2(20),
  ALIQUOTA_CREDITO_PRESUMIDO_MT  NUMBER,
  ALIQUOTA_INTERNA_DEST_DIFAL  NUMBER,
  ALIQ_INT_REDUCAO_DEST_DIFAL  NUMBER,
  TIPO_FUNDO_POBREZA_DIFAL     VARCHAR2(1),
  ALIQUOTA_FUNDO_POBREZA_DIFAL  NUMBER,
  FORMA_DIFAL_CONSUMIDOR_FINAL  VARCHAR2(1),
  POSSUI_EXCECAO_BASE_PIS_COFINS  NUMBER(1),
  DEDUZ_ICMS_BASE_PIS          NUMBER(1),
  DEDUZ_ICMS_BASE_COFINS       NUMBER(1),
  DEDUZ_FECP_BASE_PIS          NUMBER(1),
  DEDUZ_FECP_BASE_COFINS       NUMBER(1),
  REDUCAO_SUBSTITUICAO         NUMBER,
  ICMS_INTERNO                 NUMBER,
  AGREGAR_IPI_ICMS             NUMBER(1),
  MOTREDADREM                  NUMBER(2),
  ADREMICMSRET                 NUMBER,
  ADREMICMSRETEN               NUMBER,
  ALIQUOTA_DESTINO             NUMBER,
  -- The group's text applies only to customers under the RICMS decree 49.113 regime when 1.
  REGIME_RICMS_DECRETO_49113   NUMBER(1) DEFAULT 0
);

-- Platform orders grouped into distributions, and chain-store quantities per item.
CREATE TABLE VELDA_VEN.DISTRIBUICAO_PEDIDO (
  ID_DISTRIBUICAO_PEDIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO       NUMBER(10)
);
CREATE TABLE VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (
  ID_DISTRIBUICAO_PEDIDO  NUMBER(10),
  SEQUENCIAL_PEDIDO       NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10)
);
-- Orders handed to a route planner and the state of their integration (E/R: sent or routed).
CREATE TABLE VELDA_VEN.PEDIDO_INTEGRACAO (
  SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL,
  SITUACAO_INTEGRACAO  VARCHAR2(1),
  ID_PEDIDO_INTEGRACAO NUMBER(10),
  SITUACAO_PEDIDO      VARCHAR2(1),
  NOME_ARQUIVO         VARCHAR2(100)
);
CREATE TABLE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  CODIGO_CLIENTE          NUMBER(10),
  QUANTIDADE              NUMBER(15,3),
  ID_PEDIDO_DISTRIBUICAO_REDE  NUMBER(10),
  CODIGO_CLIENTE_1        NUMBER(10),
  CODIGO_CLIENTE_2        NUMBER(10),
  CODIGO_CLIENTE_3        NUMBER(10),
  CODIGO_CLIENTE_4        NUMBER(10),
  CODIGO_CLIENTE_5        NUMBER(10),
  CODIGO_CLIENTE_6        NUMBER(10),
  CODIGO_CLIENTE_7        NUMBER(10),
  CODIGO_CLIENTE_8        NUMBER(10),
  CODIGO_CLIENTE_9        NUMBER(10),
  CODIGO_CLIENTE_10       NUMBER(10),
  CODIGO_CLIENTE_11       NUMBER(10),
  CODIGO_CLIENTE_12       NUMBER(10),
  CODIGO_CLIENTE_13       NUMBER(10),
  CODIGO_CLIENTE_14       NUMBER(10),
  CODIGO_CLIENTE_15       NUMBER(10),
  CODIGO_CLIENTE_16       NUMBER(10),
  CODIGO_CLIENTE_17       NUMBER(10),
  CODIGO_CLIENTE_18       NUMBER(10),
  CODIGO_CLIENTE_19       NUMBER(10),
  CODIGO_CLIENTE_20       NUMBER(10),
  CODIGO_CLIENTE_21       NUMBER(10),
  CODIGO_CLIENTE_22       NUMBER(10),
  CODIGO_CLIENTE_23       NUMBER(10),
  CODIGO_CLIENTE_24       NUMBER(10),
  CODIGO_CLIENTE_25       NUMBER(10),
  CODIGO_CLIENTE_26       NUMBER(10),
  CODIGO_CLIENTE_27       NUMBER(10),
  CODIGO_CLIENTE_28       NUMBER(10),
  CODIGO_CLIENTE_29       NUMBER(10),
  CODIGO_CLIENTE_30       NUMBER(10),
  CODIGO_CLIENTE_31       NUMBER(10),
  CODIGO_CLIENTE_32       NUMBER(10),
  CODIGO_CLIENTE_33       NUMBER(10),
  CODIGO_CLIENTE_34       NUMBER(10),
  CODIGO_CLIENTE_35       NUMBER(10),
  CODIGO_CLIENTE_36       NUMBER(10),
  CODIGO_CLIENTE_37       NUMBER(10),
  CODIGO_CLIENTE_38       NUMBER(10),
  CODIGO_CLIENTE_39       NUMBER(10),
  CODIGO_CLIENTE_40       NUMBER(10),
  CODIGO_CLIENTE_41       NUMBER(10),
  CODIGO_CLIENTE_42       NUMBER(10),
  CODIGO_CLIENTE_43       NUMBER(10),
  CODIGO_CLIENTE_44       NUMBER(10),
  CODIGO_CLIENTE_45       NUMBER(10),
  CODIGO_CLIENTE_46       NUMBER(10),
  CODIGO_CLIENTE_47       NUMBER(10),
  CODIGO_CLIENTE_48       NUMBER(10),
  CODIGO_CLIENTE_49       NUMBER(10),
  CODIGO_CLIENTE_50       NUMBER(10),
  QUANTIDADE_1            NUMBER(15,3),
  QUANTIDADE_2            NUMBER(15,3),
  QUANTIDADE_3            NUMBER(15,3),
  QUANTIDADE_4            NUMBER(15,3),
  QUANTIDADE_5            NUMBER(15,3),
  QUANTIDADE_6            NUMBER(15,3),
  QUANTIDADE_7            NUMBER(15,3),
  QUANTIDADE_8            NUMBER(15,3),
  QUANTIDADE_9            NUMBER(15,3),
  QUANTIDADE_10           NUMBER(15,3),
  QUANTIDADE_11           NUMBER(15,3),
  QUANTIDADE_12           NUMBER(15,3),
  QUANTIDADE_13           NUMBER(15,3),
  QUANTIDADE_14           NUMBER(15,3),
  QUANTIDADE_15           NUMBER(15,3),
  QUANTIDADE_16           NUMBER(15,3),
  QUANTIDADE_17           NUMBER(15,3),
  QUANTIDADE_18           NUMBER(15,3),
  QUANTIDADE_19           NUMBER(15,3),
  QUANTIDADE_20           NUMBER(15,3),
  QUANTIDADE_21           NUMBER(15,3),
  QUANTIDADE_22           NUMBER(15,3),
  QUANTIDADE_23           NUMBER(15,3),
  QUANTIDADE_24           NUMBER(15,3),
  QUANTIDADE_25           NUMBER(15,3),
  QUANTIDADE_26           NUMBER(15,3),
  QUANTIDADE_27           NUMBER(15,3),
  QUANTIDADE_28           NUMBER(15,3),
  QUANTIDADE_29           NUMBER(15,3),
  QUANTIDADE_30           NUMBER(15,3),
  QUANTIDADE_31           NUMBER(15,3),
  QUANTIDADE_32           NUMBER(15,3),
  QUANTIDADE_33           NUMBER(15,3),
  QUANTIDADE_34           NUMBER(15,3),
  QUANTIDADE_35           NUMBER(15,3),
  QUANTIDADE_36           NUMBER(15,3),
  QUANTIDADE_37           NUMBER(15,3),
  QUANTIDADE_38           NUMBER(15,3),
  QUANTIDADE_39           NUMBER(15,3),
  QUANTIDADE_40           NUMBER(15,3),
  QUANTIDADE_41           NUMBER(15,3),
  QUANTIDADE_42           NUMBER(15,3),
  QUANTIDADE_43           NUMBER(15,3),
  QUANTIDADE_44           NUMBER(15,3),
  QUANTIDADE_45           NUMBER(15,3),
  QUANTIDADE_46           NUMBER(15,3),
  QUANTIDADE_47           NUMBER(15,3),
  QUANTIDADE_48           NUMBER(15,3),
  QUANTIDADE_49           NUMBER(15,3),
  QUANTIDADE_50           NUMBER(15,3)
);
CREATE SEQUENCE VELDA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE START WITH 1 INCREMENT BY 1 NOCACHE;

-- Commercial agreements: discounts by company, customer, agent, species, condition and section (Null = any).
CREATE TABLE VELDA_VEN.CONDICAO_DESCONTO (
  ID_CONDICAO_DESCONTO           NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                 NUMBER(5),
  CODIGO_CLIENTE                 NUMBER(10),
  CODIGO_REPRESENTANTE           NUMBER(10),
  SEQUENCIAL_ESPECIE_COBRANCA    NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  ID_SECAO_COMERCIAL             NUMBER(10),
  INCLUIR_REDE                   NUMBER(1) DEFAULT 0,
  DESCONTO_FINANCEIRO            NUMBER(15,2),
  DESCONTO_INSTRUCAO             NUMBER(15,2),
  DESCONTO_FINANCEIRO_ACRESCIDO  NUMBER(15,2),
  DESCONTO_INSTRUCAO_ACRESCIDO   NUMBER(15,2),
  -- The promotional and special discounts an agreement fixes, and the maxima of the three discounts.
  DESCONTO_PROMOCIONAL           NUMBER(15,2),
  DESCONTO_PROMOCIONAL_ATE       NUMBER(15,2),
  DESCONTO_ESPECIAL              NUMBER(15,2),
  DESCONTO_ESPECIAL_ATE          NUMBER(15,2),
  DESCONTO_FINANCEIRO_ATE        NUMBER(15,2),
  CONSTRAINT PK_CONDICAO_DESCONTO PRIMARY KEY (ID_CONDICAO_DESCONTO)
);

-- ---- Goods returns: reasons and the sectors answering for them ----

CREATE TABLE VELDA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (
  ID_SETOR_OCORRENCIA_DEVOLUCAO  NUMBER(10) NOT NULL,
  DESCRICAO                      VARCHAR2(100),
  CONSTRAINT PK_SETOR_OCORRENCIA_DEVOLUCAO PRIMARY KEY (ID_SETOR_OCORRENCIA_DEVOLUCAO)
);
CREATE SEQUENCE VELDA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA START WITH 1 INCREMENT BY 1 NOCACHE;
-- QUEBRA_PESO 1: a weight break; CONFIRMAR_MOTIVO 1: confirmed at the physical receipt of the goods.
CREATE TABLE VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA (
  CODIGO_MOTIVO_DEVOLUCAO_VENDA  NUMBER(10) NOT NULL,
  DESCRICAO                      VARCHAR2(100),
  QUEBRA_PESO                    NUMBER(1) DEFAULT 0,
  CONFIRMAR_MOTIVO               NUMBER(1) DEFAULT 1,
  ID_SETOR_OCORRENCIA_DEVOLUCAO  NUMBER(10),
  ATIVO                          NUMBER(1) DEFAULT 1,
  GERA_ENTRADA_ESTOQUE           NUMBER(1) DEFAULT 0,
  EFETUA_ABATIMENTO_TITULO       NUMBER(1) DEFAULT 0,
  CODIGO_BAIXA_DEVOLUCAO         NUMBER(10),
  DEDUZIR_COTA_VENDA             NUMBER(1) DEFAULT 0,
  GERA_DEBITO_COMISSAO_AGENTE    NUMBER(1) DEFAULT 0,
  INSTRUCAO_COBRANCA_COM_ENVIO   NUMBER(10),
  INSTRUCAO_COBRANCA_SEM_ENVIO   NUMBER(10),
  CONSTRAINT PK_MOTIVO_DEVOLUCAO_VENDA PRIMARY KEY (CODIGO_MOTIVO_DEVOLUCAO_VENDA)
);

-- Per-order look-ups of the order list.
CREATE INDEX VELDA_VEN.IX_CONTAINER_PEDIDO ON VELDA_VEN.CONTAINER (SEQUENCIAL_PEDIDO);
CREATE INDEX VELDA_VEN.IX_ITEM_DISTRIB_PEDIDO ON VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO (SEQUENCIAL_PEDIDO);
CREATE INDEX VELDA_VEN.IX_BOLETIM_REFAT_PEDIDO ON VELDA_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO);

-- ---- Goods returns: the order that carries a return ----

-- A recorded goods return of an order (its note, reason, rebate order and kind letter), the collection
-- instructions given for it and the payable titles that paid the customer.
CREATE SEQUENCE VELDA_VEN.SQ_DEVOLUCAO_PEDIDO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.DEVOLUCAO_PEDIDO (
  ID_DEVOLUCAO_PEDIDO             NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO               NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
  CODIGO_MOTIVO_DEVOLUCAO         NUMBER(10),
  SEQUENCIAL_PEDIDO_ABATIMENTO    NUMBER(10),
  TIPO_DEVOLUCAO                  VARCHAR2(1),
  DATA                            DATE DEFAULT SYSDATE,
  USUARIO                         VARCHAR2(30),
  CONSTRAINT PK_DEVOLUCAO_PEDIDO PRIMARY KEY (ID_DEVOLUCAO_PEDIDO)
);
CREATE TABLE VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (
  ID_DEVOLUCAO_PEDIDO           NUMBER(10) NOT NULL,
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER(10) NOT NULL
);
CREATE SEQUENCE VELDA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.DEVOLUCAO_PEDIDO_PAGAR (
  ID_DEVOLUCAO_PEDIDO_PAGAR  NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_PEDIDO        NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  CONSTRAINT PK_DEVOLUCAO_PEDIDO_PAGAR PRIMARY KEY (ID_DEVOLUCAO_PEDIDO_PAGAR)
);
-- A return's re-invoicing orders.
CREATE SEQUENCE VELDA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (
  ID_DEVOLUCAO_PEDIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_PEDIDO_REFATURADO  NUMBER(10)
);
-- A customer's return (its incoming note), the outgoing notes it refers to and the returned items.
CREATE TABLE VELDA_VEN.DEVOLUCAO_CLIENTE (
  ID_DEVOLUCAO_CLIENTE     NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10),
  -- "I": its note printed, the note's number stored.
  SITUACAO                 VARCHAR2(1),
  OBSERVACAO               VARCHAR2(4000),
  NUMERO_NOTA_ENTRADA      NUMBER(10),
  -- The kind of the return's note ("T": printed with the incoming note's own number).
  TIPO_NOTA                VARCHAR2(1),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE PRIMARY KEY (ID_DEVOLUCAO_CLIENTE)
);
-- The incoming register leaves out each note a return produced.
CREATE INDEX VELDA_VEN.IX_DEVOLUCAO_CLIENTE_NOTA ON VELDA_VEN.DEVOLUCAO_CLIENTE (SEQUENCIAL_NOTA_ENTRADA);
-- The lots a returned item came back in, with the product-account entry each lot produced.
CREATE TABLE VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (
  ID_DEVOLUCAO_CLIENTE_ITEM_LOTE  NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE_ITEM       NUMBER(10),
  CODIGO_LOTE                     VARCHAR2(30),
  QUANTIDADE                      NUMBER(15,3),
  SEQUENCIAL_CONTA_CORRENTE       NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_ITEM_LOTE PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE)
);
CREATE TABLE VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (
  ID_DEVOLUCAO_CLIENTE_NOTA  NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE       NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_NOTA PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_NOTA)
);
CREATE TABLE VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM (
  ID_DEVOLUCAO_CLIENTE_ITEM  NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE_NOTA  NUMBER(10),
  SEQUENCIAL_PRODUTO         NUMBER(10),
  QUANTIDADE                 NUMBER(15,3),
  VALOR_UNITARIO             NUMBER(15,4),
  PESO                       NUMBER(15,3),
  CODIGO_ALMOXARIFADO        NUMBER(5),
  SEQUENCIAL_CONTA_CORRENTE  NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE_CANC  NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_ITEM PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_ITEM)
);
CREATE SEQUENCE VELDA_VEN.SQ_ROMANEIO START WITH 1 INCREMENT BY 1 NOCACHE;

-- Deliveries of a redelivery order per loading list.
CREATE TABLE VELDA_VEN.CONTROLE_PEDIDO_ENTREGAS (
  SEQUENCIAL_ROMANEIO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO    NUMBER(10) NOT NULL,
  SITUACAO             VARCHAR2(1),
  -- The occurrence report behind a delivery, and the loading list that delivers the order again.
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10),
  SEQUENCIAL_ROMANEIO_REENTREGA  NUMBER(10)
);
-- Occurrence reports of an order's delivery (OPERACAO "R": delivered again).
CREATE TABLE VELDA_VEN.BOLETIM_OCORRENCIA_DEV (
  ID_BOLETIM_OCORRENCIA_DEV      NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO              NUMBER(10),
  OPERACAO                       VARCHAR2(1),
  CODIGO_MOTIVO_DEVOLUCAO_VENDA  NUMBER(10),
  OBSERVACAO                     VARCHAR2(4000),
  USUARIO                        VARCHAR2(30),
  DATA                           DATE,
  -- ---- Documents of the e-Doc manager ----
  -- A return occurrence whose value is credited to the customer ("C") gives a voucher.
  OPCAO_DEVOLUCAO                VARCHAR2(1),
  SITUACAO                 VARCHAR2(1),
  -- The incoming note that settles the report (0 while open), its company and customer.,
  NOTA_ENTRADA                   NUMBER(10) DEFAULT 0,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10),
  CODIGO_EMPRESA                 NUMBER(5),
  CODIGO_CLIENTE                 NUMBER(10),
  GERA_RECEPCAO_FISICA           NUMBER(1),
  -- The outgoing note the report names itself (returns "C" and "N") and whether the return is whole or partial.
  SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
  TIPO_DEVOLUCAO                 VARCHAR2(1),
  CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV)
);
-- The operation code of a freight bill by the states of sender and recipient, per company.
CREATE TABLE VELDA_VEN.NATUREZA_OPERACAO_FRETE (
  ID_NATUREZA_OPERACAO_FRETE  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA              NUMBER(5),
  UF_REMETENTE                VARCHAR2(2),
  UF_DESTINATARIO             VARCHAR2(2),
  CODIGO_NATUREZA_OPERACAO    NUMBER(10),
  CONSTRAINT PK_NATUREZA_OPERACAO_FRETE PRIMARY KEY (ID_NATUREZA_OPERACAO_FRETE)
);
-- Trips of a carrier: the plate and driver a freight bill's trip must match.
CREATE TABLE VELDA_VEN.VIAGEM_TRANSPORTADORA (
  ID_VIAGEM_TRANSPORTADORA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA            NUMBER(5),
  DATA                      DATE,
  PLACA_VEICULO             VARCHAR2(10),
  CODIGO_MOTORISTA          NUMBER(10),
  DATA_FECHAMENTO_FRETE     DATE,
  CONSTRAINT PK_VIAGEM_TRANSPORTADORA PRIMARY KEY (ID_VIAGEM_TRANSPORTADORA)
);
-- The declaration models a paying party asks of the company's carrier documents.
CREATE TABLE VELDA_VEN.DOCUMENTOS_TRANSPORTADORA (
  ID_DOCUMENTOS_TRANSPORTADORA  NUMBER(10),
  CODIGO_EMPRESA                NUMBER(5) NOT NULL,
  ID_ENTIDADE                   NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO           NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_VEN.TRANSPORTADORA (
  SEQUENCIAL_TRANSPORTADORA      NUMBER(10) NOT NULL,
  ID_ENTIDADE                    NUMBER(10),
  RAZAO_SOCIAL                   VARCHAR2(100),
  CGC                            VARCHAR2(20),
  GERAR_CONHECIMENTO_TRANSPORTE  NUMBER(1) DEFAULT 0,
  GERA_MDFE_AUTOMATICO           NUMBER(1) DEFAULT 0,
  PLACA_VEICULO                  VARCHAR2(10),
  UF_PLACA                       VARCHAR2(2),
  ENDERECO                       VARCHAR2(100),
  CIDADE                         VARCHAR2(60),
  UF                             VARCHAR2(2),
  MDFE_GERAR                     NUMBER(1) DEFAULT 0,
  -- ---- Loading-list follow-ups of the e-Doc manager ----
  -- The trip's protocol at the monitoring service; carriers told by e-mail of their loading lists' notes
  -- (with their e-mail text) and carriers whose trips go to the monitoring service.
  ENVIAR_EMAIL_TRANSPORTADORA    NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO                  NUMBER(10),
  UTILIZA_SISTEMA_MONITORAMENTO  NUMBER(1) DEFAULT 0,
  -- The carrier's freight rule (its instalment plan for the freight titles of incoming CT-e) and whether
  -- the first instalment of a plan is born approved ("S"; "T" or Null otherwise).
  ID_TRANSP_PARAMETROS_REGRAS    NUMBER(10),
  CRITERIO_APROVACAO_PARCELAS    VARCHAR2(1),
  ACEITA_OBS_SUBCONTRATO         NUMBER(1),
  TELEFONE                    VARCHAR2(20),
  RNTRC                       VARCHAR2(20),
  LIBERACAO_PAGAMENTO         NUMBER(1),
  -- Street number, district and state registration as the note forms print them.
  NUMERO                 VARCHAR2(10),
  BAIRRO                 VARCHAR2(60),
  INSCRICAO_ESTADUAL     VARCHAR2(20),
  CEP                  VARCHAR2(10),
  FAX                  VARCHAR2(20),
  CONSTRAINT PK_TRANSPORTADORA PRIMARY KEY (SEQUENCIAL_TRANSPORTADORA)
);
-- A counterpart's identity document or state registration, and a carrier's own vehicle plate.
CREATE TABLE VELDA_VEN.SETOR_ENTREGA (
  ID_SETOR_ENTREGA      NUMBER(10) NOT NULL,
  CODIGO_SETOR_ENTREGA  NUMBER(10),
  DESCRICAO             VARCHAR2(100),
  -- The road distance to a delivery sector, for kilometre freight.
  DISTANCIA_KM          NUMBER(10,2),
  CONSTRAINT PK_SETOR_ENTREGA PRIMARY KEY (ID_SETOR_ENTREGA)
);
-- Freight of sales: each carrier's freight calculation per company (and the one of transhipment
-- loads), the calculation's expense settings and its destination price table, whose lines price a
-- delivery sector per fleet type.
CREATE TABLE VELDA_VEN.TRANSPORTADORA_FRETE_VENDA (
  ID_TRANSPORTADORA_FRETE_VENDA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                 NUMBER(5),
  SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
  ID_CALCULO_FRETE               NUMBER(10),
  ID_CALCULO_TRANSBORDO          NUMBER(10),
  CONSTRAINT PK_TRANSPORTADORA_FRETE_VENDA PRIMARY KEY (ID_TRANSPORTADORA_FRETE_VENDA)
);
CREATE TABLE VELDA_VEN.CALCULO_FRETE (
  ID_CALCULO_FRETE             NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  ID_PRECO_FRETE_DESTINO       NUMBER(10),
  UTILIZA_DESPESAS_PEDAGIO     NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_SEGURO      NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_DESCARGA    NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_ADICIONAIS  NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_PEDAGIO      NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_SEGURO       NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESCARGA     NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESP_ADICIO  NUMBER(1) DEFAULT 0,
  VALOR_PEDAGIO                NUMBER(15,2),
  VALOR_SEGURO                 NUMBER(15,2),
  VALOR_DESPESAS_ADICIONAIS    NUMBER(15,2),
  VALOR_DESCARGA_TONELADA      NUMBER(15,2),
  VALOR_ENTREGA                NUMBER(15,2),
  QUANTIDADE_ENTREGA           NUMBER(5),
  DESCONSIDERAR_CAPACIDADE     NUMBER(1) DEFAULT 0,
  CODIGO_TIPO_DESPESA          NUMBER(10),
  CONSTRAINT PK_CALCULO_FRETE PRIMARY KEY (ID_CALCULO_FRETE)
);
CREATE TABLE VELDA_VEN.PRECO_FRETE_DESTINO (
  ID_PRECO_FRETE_DESTINO  NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  -- 0 by item and fleet, 1 by kilometre bands.
  TIPO_CALCULO_FRETE      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PRECO_FRETE_DESTINO PRIMARY KEY (ID_PRECO_FRETE_DESTINO)
);
-- TIPO_VALOR: F closed value, P per kg, C combined, K kg bands, M kilometre bands, V tariff, FB closed with bonus.
CREATE TABLE VELDA_VEN.PRECO_FRETE_DESTINO_ITEM (
  ID_PRECO_FRETE_DESTINO_ITEM  NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO       NUMBER(10),
  ID_SETOR_ENTREGA             NUMBER(10),
  TIPO_VALOR                   VARCHAR2(2),
  CONSTRAINT PK_PRECO_FRETE_DESTINO_ITEM PRIMARY KEY (ID_PRECO_FRETE_DESTINO_ITEM)
);
CREATE TABLE VELDA_VEN.PRECO_FRETE_DESTINO_FROTA (
  ID_PRECO_FRETE_DESTINO_FROTA  NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO_ITEM   NUMBER(10),
  CODIGO_TIPO                   NUMBER(10),
  VALOR                         NUMBER(15,4),
  PESO_MAXIMO                   NUMBER(15,3),
  CONSTRAINT PK_PRECO_FRETE_DESTINO_FROTA PRIMARY KEY (ID_PRECO_FRETE_DESTINO_FROTA)
);
-- The kilometre bonuses of a fleet price (TIPO "R" real gross weight above the capacity, "C" fleet capacity).
CREATE TABLE VELDA_VEN.PRECO_FRETE_FAIXA_KM (
  ID_PRECO_FRETE_FAIXA_KM       NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO_FROTA  NUMBER(10),
  FAIXA_KM_INICIAL              NUMBER(10,2),
  FATOR                         NUMBER(15,4),
  TIPO                          VARCHAR2(1),
  VALOR_BONUS_KM                NUMBER(15,4),
  VALOR_BONUS_KM_PESO           NUMBER(15,4),
  CONSTRAINT PK_PRECO_FRETE_FAIXA_KM PRIMARY KEY (ID_PRECO_FRETE_FAIXA_KM)
);
-- The weight bands of a fleet price of a "Faixa Kg" table.
CREATE TABLE VELDA_VEN.PRECO_FRETE_FAIXA_KG (
  ID_PRECO_FRETE_FAIXA_KG       NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO_FROTA  NUMBER(10),
  FAIXA_KG_INICIAL              NUMBER(15,3),
  FAIXA_KG_FINAL                NUMBER(15,3),
  VALOR                         NUMBER(15,4),
  CONSTRAINT PK_PRECO_FRETE_FAIXA_KG PRIMARY KEY (ID_PRECO_FRETE_FAIXA_KG)
);
-- The kilometre bands of a band table per fleet type: the tariff of the band holding the distance.
CREATE TABLE VELDA_VEN.FRETE_DESTINO_FAIXA_KM (
  ID_FRETE_DESTINO_FAIXA_KM  NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO     NUMBER(10),
  CODIGO_TIPO                NUMBER(10),
  DISTANCIA_INICIAL          NUMBER(10,2),
  DISTANCIA_KM_VIAGEM        NUMBER(10,2),
  VALOR_TARIFA               NUMBER(15,4),
  VALOR_KM                   NUMBER(15,4),
  CONSTRAINT PK_FRETE_DESTINO_FAIXA_KM PRIMARY KEY (ID_FRETE_DESTINO_FAIXA_KM)
);
CREATE VIEW VELDA_VEN.V_FRETE_DESTINO_FAIXA_KM AS
  SELECT ID_FRETE_DESTINO_FAIXA_KM, ID_PRECO_FRETE_DESTINO, CODIGO_TIPO, DISTANCIA_INICIAL, DISTANCIA_KM_VIAGEM,
         VALOR_TARIFA, VALOR_KM FROM VELDA_VEN.FRETE_DESTINO_FAIXA_KM;
CREATE TABLE VELDA_VEN.ARMAZEM_EXPORTACAO (
  ID_ARMAZEM_EXPORTACAO  NUMBER(10) NOT NULL,
  NOME                   VARCHAR2(100),
  ID_ENTIDADE            NUMBER(10),
  ID_LAYOUT_INTEGRACAO_RET_FAT  NUMBER(10),
  CONSTRAINT PK_ARMAZEM_EXPORTACAO PRIMARY KEY (ID_ARMAZEM_EXPORTACAO)
);
-- The warehouse's return layout (the physical-reception return file), the staging of a running import
-- and the divergences the loading-list package records for a list.
CREATE TABLE VELDA_VEN.LAYOUT_IMP_REGISTRO (
  ID_LAYOUT_IMP_REGISTRO  NUMBER(10) NOT NULL,
  ID_LAYOUT_INTEGRACAO    NUMBER(10),
  DESCRICAO               VARCHAR2(100),
  CONSTRAINT PK_LAYOUT_IMP_REGISTRO PRIMARY KEY (ID_LAYOUT_IMP_REGISTRO)
);
CREATE TABLE VELDA_VEN.LAYOUT_IMP_CAMPO (
  ID_LAYOUT_IMP_CAMPO     NUMBER(10) NOT NULL,
  ID_LAYOUT_IMP_REGISTRO  NUMBER(10),
  NOME                    VARCHAR2(60),
  POSICAO_INICIAL         NUMBER(5),
  TAMANHO                 NUMBER(5),
  CONSTRAINT PK_LAYOUT_IMP_CAMPO PRIMARY KEY (ID_LAYOUT_IMP_CAMPO)
);
CREATE TABLE VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM (
  CODIGO_PRODUTO     VARCHAR2(20),
  QUANTIDADE         NUMBER(15,3),
  UNIDADE            VARCHAR2(6),
  PESO               NUMBER(15,3),
  CODIGO_BARRAS      VARCHAR2(60),
  CARGA              VARCHAR2(30),
  SEQUENCIAL_PEDIDO  NUMBER(10),
  LINHA_ENTREGA      VARCHAR2(30)
);
CREATE SEQUENCE VELDA_VEN.SQ_ROMANEIO_DIVERGENCIA START WITH 1 INCREMENT BY 1 NOCACHE;
-- TIPO "O" mandatory, "I" informative.
CREATE TABLE VELDA_VEN.ROMANEIO_DIVERGENCIA (
  ID_ROMANEIO_DIVERGENCIA  NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO      NUMBER(10),
  TIPO                     VARCHAR2(1),
  DESCRICAO                VARCHAR2(400),
  CONSTRAINT PK_ROMANEIO_DIVERGENCIA PRIMARY KEY (ID_ROMANEIO_DIVERGENCIA)
);
-- Outsourced CT-e items of a loading list.
CREATE TABLE VELDA_VEN.ITEM_MULTICTE (
  ID_ITEM_MULTICTE     NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO  NUMBER(10),
  INTEGRADO            NUMBER(1),
  CTE_CHAVE_ACESSO     VARCHAR2(44),
  CTE_SITUACAO         VARCHAR2(1),
  SEQUENCIAL_PEDIDO           NUMBER(10),
  PROTOCOLO_INTEGRACAO        NUMBER(10),
  PROTOCOLO_INTEGRACAO_CARGA  NUMBER(10),
  TOKEN_NF                    VARCHAR2(200),
  CTE_NUMERO                  NUMBER(10),
  CTE_SERIE                   NUMBER(5),
  CTE_DATA_EMISSAO            DATE,
  CTE_XML                     CLOB,
  CTE_PDF                     BLOB,
  CTE_LOG_ERROS               VARCHAR2(4000),
  CTE_FINALIZADO              NUMBER(1),
  CONSTRAINT PK_ITEM_MULTICTE PRIMARY KEY (ID_ITEM_MULTICTE)
);
-- The incoming register looks each note's access key up among the CT-e.
CREATE INDEX VELDA_VEN.IX_ITEM_MULTICTE_CHAVE ON VELDA_VEN.ITEM_MULTICTE (CTE_CHAVE_ACESSO);
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_MULTICTE START WITH 1 INCREMENT BY 1 NOCACHE;
-- Complementary CT-e the transport-management service issued for a loading list.
CREATE TABLE VELDA_VEN.MULTICTE_COMPLEMENTAR (
  ID_MULTICTE_COMPLEMENTAR    NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO         NUMBER(10),
  INTEGRADO                   NUMBER(1),
  PROTOCOLO_INTEGRACAO        NUMBER(10),
  PROTOCOLO_INTEGRACAO_CARGA  NUMBER(10),
  CTE_NUMERO                  NUMBER(10),
  CTE_SERIE                   NUMBER(5),
  CTE_CHAVE_ACESSO            VARCHAR2(44),
  CTE_DATA_EMISSAO            DATE,
  CTE_SITUACAO                VARCHAR2(1),
  CTE_XML                     CLOB,
  CTE_LOG_ERROS               VARCHAR2(4000),
  CTE_FINALIZADO              NUMBER(1),
  CONSTRAINT PK_MULTICTE_COMPLEMENTAR PRIMARY KEY (ID_MULTICTE_COMPLEMENTAR)
);
CREATE SEQUENCE VELDA_VEN.SQ_MULTICTE_COMPLEMENTAR START WITH 1 INCREMENT BY 1 NOCACHE;

-- A loading list's load at the transport-management service; a cancelled one ('C') is dead.
CREATE TABLE VELDA_VEN.ROMANEIO_MULTICTE (
  ID_ROMANEIO_MULTICTE          NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO           NUMBER(10),
  PROTOCOLO_INTEGRACAO          NUMBER(10),
  SITUACAO_CARGA_MULTICTE       VARCHAR2(30),
  SITUACAO_CANCELAMENTO         VARCHAR2(1),
  DATA_CANCELAMENTO             DATE,
  MOTIVO_CANCELAMENTO           VARCHAR2(4000),
  USUARIO_CANCELAMENTO          VARCHAR2(60),
  MOTIVO_REJEICAO_CANCELAMENTO  VARCHAR2(4000),
  MDFE_NUMERO                   NUMBER(10),
  MDFE_SERIE                    NUMBER(5),
  MDFE_CHAVE_ACESSO             VARCHAR2(44),
  MDFE_DATA_EMISSAO             DATE,
  MDFE_SITUACAO                 VARCHAR2(1),
  MDFE_PDF                      BLOB,
  CONSTRAINT PK_ROMANEIO_MULTICTE PRIMARY KEY (ID_ROMANEIO_MULTICTE)
);
CREATE SEQUENCE VELDA_VEN.SQ_ROMANEIO_MULTICTE START WITH 1 INCREMENT BY 1 NOCACHE;

-- Transport operation types and their code at the transport-management service.
CREATE TABLE VELDA_VEN.TIPO_OPERACAO_TRANSP (
  ID_TIPO_OPERACAO_TRANSP      NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  CODIGO_INTEGRACAO_MULTICTE   VARCHAR2(30),
  CONSTRAINT PK_TIPO_OPERACAO_TRANSP PRIMARY KEY (ID_TIPO_OPERACAO_TRANSP)
);

-- Retained ICMS-ST bought on entry and used by outgoing notes.
CREATE TABLE VELDA_VEN.CONTROLE_ICMSST_RETIDO (
  ID_CONTROLE_ICMSST_RETIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10),
  CODIGO_MATERIAL            NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  UNIDADES_UTILIZADAS        NUMBER(15,4),
  UNIDADES_DISPONIVEIS       NUMBER(15,4),
  CONSTRAINT PK_CONTROLE_ICMSST_RETIDO PRIMARY KEY (ID_CONTROLE_ICMSST_RETIDO)
);
-- Pallet vouchers of an outgoing note, as the voucher report prints them.
CREATE TABLE VELDA_VEN.VALE_PALLET (
  ID_NOTA_FISCAL      NUMBER(10) NOT NULL,
  NOME_CLIENTE        VARCHAR2(100),
  NOME_TRANSPORTADORA VARCHAR2(100),
  QUANTIDADE_PALLET   NUMBER(10)
);
-- Orders whose invoicing the undo refuses (stand-in of the invoicing package's own checks).
CREATE TABLE VELDA_VEN.PEDIDO_BLOQUEIO_DESFAZER (
  SEQUENCIAL_PEDIDO  NUMBER(10) NOT NULL,
  MENSAGEM           VARCHAR2(200)
);
-- Card transactions of an order (the latest one counts).
CREATE TABLE VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (
  ID_HISTORICO_TRANSACAO_CARTAO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
  BANDEIRA                       VARCHAR2(30),
  CODIGO_AUTORIZACAO             VARCHAR2(30),
  DATA                           DATE,
  OPERACAO                       VARCHAR2(1),
  STATUS                         NUMBER(3),
  VALOR                          NUMBER(15,2),
  DATA_EVENTO                    DATE,
  VIGENCIA_AUTORIZACAO           DATE,
  CODIGO_RESPOSTA                VARCHAR2(10),
  -- The acquirer's reason code (MOTIVO_AUTORIZACAO_PAGAMENTO) and the link of a pre-authorisation.
  MOTIVO                         VARCHAR2(10),
  LINK_PREAUTORIZACAO            VARCHAR2(300),
  CONSTRAINT PK_HISTORICO_TRANSACAO_CARTAO PRIMARY KEY (ID_HISTORICO_TRANSACAO_CARTAO)
);
-- What the checkout records of each card operation: operation ("A" pre-authorisation, "C" cancellation,
-- ...), status (1 pending ... 5 cancelled), value, validity and the acquirer's response code.
CREATE SEQUENCE VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (
  CODIGO_RESPOSTA  VARCHAR2(10) NOT NULL,
  SIGNIFICADO      VARCHAR2(200)
);

CREATE TABLE VELDA_VEN.ITEM_SAIDA_PRODUTO (
  ID_ITEM_SAIDA_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA       NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO      NUMBER(10),
  SEQUENCIAL_PRODUTO          NUMBER(10),
  CODIGO_NATUREZA_OPERACAO    NUMBER(10),
  CODIGO_UNIDADE_MEDIDA       VARCHAR2(6),
  TIPO_UNIDADE_MEDIDA         VARCHAR2(1),
  QUANTIDADE                  NUMBER(15,4),
  PESO                        NUMBER(15,3),
  VALOR_UNITARIO              NUMBER(15,6),
  PERCENTUAL_DESCONTO         NUMBER(7,2),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  MODALIDADE_BASE_ICMS        NUMBER(1),
  MODALIDADE_BASE_ICMS_ST     NUMBER(1),
  BASE_CALCULO                NUMBER(15,2),
  ALIQUOTA_REDUCAO            NUMBER(7,2),
  ALIQUOTA_ICMS               NUMBER(7,2),
  ALIQUOTA_ICMS_NFE           NUMBER(7,2),
  -- Tax values keep what the item forms compute (no scale): the note's tax summary is built from them.
  VALOR_ICMS_NFE              NUMBER,
  BASE_CALCULO_ICMS_ST        NUMBER(15,2),
  ALIQUOTA_ICMS_ST            NUMBER(7,2),
  VALOR_ICMS_ST               NUMBER,
  CST_IPI                     VARCHAR2(2),
  VALOR_IPI_NFE               NUMBER(15,2),
  BASE_CALCULO_IPI            NUMBER(15,2),
  ALIQUOTA_IPI_NFE            NUMBER(7,2),
  CST_PIS                     VARCHAR2(2),
  BASE_CALCULO_PIS            NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_PIS     NUMBER(7,2),
  VALOR_PIS_NFE               NUMBER,
  CST_COFINS                  VARCHAR2(2),
  BASE_CALCULO_COFINS         NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_COFINS  NUMBER(7,2),
  VALOR_COFINS_NFE            NUMBER,
  -- The invoiced-note detail: fixed freight of a category, the item's reference price, discount and
  -- current account, and the product's volume species, brand and gross weight.
  VALOR_UNITARIO_PAUTA        NUMBER(15,6),
  SEQUENCIAL_CONTA_CORRENTE   NUMBER(10),
  DESCONTO                    NUMBER(7,2),
  -- The unit the item is billed in when it is not its stock unit (the forms then show its quantity).
  CODIGO_UNIDADE_MEDIDA_FATURAM  VARCHAR2(6),
  -- The fiscal-notes register: the item's NF-e ICMS base (summed into the note's tax summary).
  BASE_CALCULO_ICMS           NUMBER(15,2),
  -- The fiscal-notes register: the item's tax picture as the note detail corrects it (situations, groups,
  -- interstate destination, retained ST, DIEF operation, deferral, relief and monophasic fuel values).
  TOTAL_ITEM                    NUMBER(15,2),
  VALOR_FRETE                   NUMBER(15,2),
  CODIGO_NCM                    VARCHAR2(10),
  SITUACAO_TRIBUTARIA_ICMS      VARCHAR2(5),
  SITUACAO_TRIBUTARIA_IPI       VARCHAR2(3),
  SITUACAO_TRIBUTARIA_PIS       VARCHAR2(3),
  SITUACAO_TRIBUTARIA_COFINS    VARCHAR2(3),
  ID_NATUREZA_RECEITA_PIS_COFINS NUMBER(10),
  ALIQUOTA_IPI                  NUMBER(7,2),
  -- The IPI value of the line as the return notes print it.
  VALOR_IPI                NUMBER(15,2),
  MODALIDADE_ICMS               NUMBER(1),
  MODALIDADE_ICMS_ST            NUMBER(1),
  ALIQUOTA_REDUCAO_ICMS_ST      NUMBER(7,4),
  BASE_CALCULO_ICMS_UF_DESTINO  NUMBER(15,2),
  ALIQUOTA_ICMS_INTER           NUMBER(7,4),
  ALIQ_ICMS_INTERNA_UF_DESTINO  NUMBER(7,4),
  PERCENTUAL_COMBATE_POBREZA    NUMBER(7,4),
  PERCENTUAL_ICMS_INTER_PART    NUMBER(7,4),
  VALOR_COMBATE_POBREZA         NUMBER(15,2),
  VALOR_ICMS_INTER_UF_DESTINO   NUMBER(15,2),
  VALOR_ICMS_INTER_UF_REM       NUMBER(15,2),
  ALIQ_INT_REDUCAO_DEST_DIFAL   NUMBER(7,4),
  ANULACAO_PROPORCIONAL         NUMBER(7,4),
  FORMATO_ICMS_ST_RETIDO        VARCHAR2(10),
  BASE_CALCULO_ICMS_ST_RETIDO   NUMBER(15,2),
  ALIQUOTA_ICMS_ST_RETIDO       NUMBER(7,4),
  ALIQUOTA_RED_ICMS_ST_RETIDO   NUMBER(7,4),
  VALOR_ICMS_ST_RETIDO          NUMBER(15,2),
  OPERACAO_ST_DIEF              VARCHAR2(10),
  ICMS_DIFERIDO                 NUMBER(7,4),
  FORMA_CALCULO_DIFAL           VARCHAR2(1),
  ALIQUOTA_DESONERACAO          NUMBER(7,4),
  VALOR_DESONERACAO_ICMS        NUMBER,
  MOTIVO_DESONERACAO_ICMS       NUMBER(2),
  COD_AJUSTE_ICMS_DESONERADO    VARCHAR2(20),
  POSSUI_RESOLUCAO_ICMS_SEFAZ   NUMBER(1),
  QBCMONORETEN                  NUMBER,
  ADREMICMSRETEN                NUMBER,
  VICMSMONORETEN                NUMBER,
  MOTREDADREM                   NUMBER(2),
  VICMSMONOOP                   NUMBER,
  VICMSMONODIF                  NUMBER,
  QBCMONORET                    NUMBER,
  ADREMICMSRET                  NUMBER,
  VICMSMONORET                  NUMBER,
  PERCENTUAL_INDICE_MISTURA     NUMBER,
  PERCENTUAL_DESTINO            NUMBER,
  CONSTRAINT PK_ITEM_SAIDA_PRODUTO PRIMARY KEY (ID_ITEM_SAIDA_PRODUTO)
);
-- Each note's items are read by note (its nature of operation, its print, its totals).
CREATE INDEX VELDA_VEN.IX_ITEM_SAIDA_PRODUTO_NOTA ON VELDA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA);

CREATE TABLE VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (
  ID_ITEM_SAIDA_PRODUTO_LOTE  NUMBER(10) NOT NULL,
  ID_ITEM_SAIDA_PRODUTO       NUMBER(10) NOT NULL,
  ID_LOTE                     NUMBER(10),
  PESO                        NUMBER(15,3),
  NUMERO_CAIXA                NUMBER(10),
  DATA_PRODUCAO               DATE,
  CONSTRAINT PK_ITEM_SAIDA_PRODUTO_LOTE PRIMARY KEY (ID_ITEM_SAIDA_PRODUTO_LOTE)
);
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH 100000 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE START WITH 100000 INCREMENT BY 1 NOCACHE;

-- Expedition and reception file layouts a customer chooses, their fields, the fields available and the
-- expedition data the files read (boxes and goods read at expedition, per NF-e).
CREATE TABLE VELDA_VEN.LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  FORMATO                    VARCHAR2(1),
  ATIVO                      NUMBER(1) DEFAULT 1,
  EXPEDICAO                  NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_LAYOUT_ARQUIVO_EXP_REC PRIMARY KEY (ID_LAYOUT_ARQUIVO_EXP_REC)
);
CREATE TABLE VELDA_VEN.LAYOUT_EXP_REC_CAMPOS (
  ID_LAYOUT_EXP_REC_CAMPOS   NUMBER(10) NOT NULL,
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10) NOT NULL,
  CAMPO                      VARCHAR2(60),
  FORMATO                    VARCHAR2(100),
  ORDEM                      NUMBER(5),
  CONSTRAINT PK_LAYOUT_EXP_REC_CAMPOS PRIMARY KEY (ID_LAYOUT_EXP_REC_CAMPOS)
);
CREATE VIEW VELDA_VEN.V_ARQUIVO_EXPEDICAO AS
  SELECT ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM FROM VELDA_VEN.LAYOUT_EXP_REC_CAMPOS;
CREATE TABLE VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP (
  CAMPO           VARCHAR2(60) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  PERMITE_EDICAO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_EXP_EXPEDICAO_CAMPOS_DISP PRIMARY KEY (CAMPO)
);
CREATE VIEW VELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP AS
  SELECT CAMPO, DESCRICAO, PERMITE_EDICAO FROM VELDA_VEN.EXP_EXPEDICAO_CAMPOS_DISP;
-- One row per box read at expedition.
CREATE TABLE VELDA_VEN.EXPEDICAO_LEITORA (
  ID_EXPEDICAO_LEITORA  NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL        NUMBER(10),
  NUMERO_NOTA           NUMBER(10),
  CODIGO_PRODUTO        VARCHAR2(20),
  DESCRICAO_PRODUTO     VARCHAR2(100),
  NUMERO_CAIXA          VARCHAR2(30),
  PESO_LIQUIDO          FLOAT,
  PESO_BRUTO            FLOAT,
  DATA_PRODUCAO         VARCHAR2(20),
  DATA_HORA_LEITURA     VARCHAR2(20),
  CONSTRAINT PK_EXPEDICAO_LEITORA PRIMARY KEY (ID_EXPEDICAO_LEITORA)
);
CREATE VIEW VELDA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC AS
  SELECT ID_NOTA_FISCAL, NUMERO_NOTA, CODIGO_PRODUTO, DESCRICAO_PRODUTO, NUMERO_CAIXA, PESO_LIQUIDO,
         PESO_BRUTO, DATA_PRODUCAO, DATA_HORA_LEITURA, ' ' AS TEXTO_FIXO, ' ' AS ZEROS
    FROM VELDA_VEN.EXPEDICAO_LEITORA;
-- The ICMS rule of a group per destination region and category as the typed notes' items read it:
-- rates, reductions and deferral by customer kind, DIFAL, substitution, PIS/COFINS deductions and the
-- monophasic fuel rates; and the fiscal benefits of a rule (presumed credit "CP", relief "ID").
CREATE TABLE VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (
  SEQUENCIAL_ITEM_GRUPO_ICMS   NUMBER(10) NOT NULL,
  BENEFICIO_FISCAL             VARCHAR2(2) NOT NULL,
  CODIGO_EMPRESA               NUMBER(5),
  UF                           VARCHAR2(2),
  DECRETO                      VARCHAR2(100),
  POSSUI_RESOLUCAO_SEFAZ_33    NUMBER(1),
  ALIQUOTA_BENEFICIO_FISCAL    NUMBER,
  REDUCAO_BENEFICIO_FISCAL     NUMBER,
  CODIGO_AJUSTE                VARCHAR2(20),
  CODIGO_AJUSTE_APURACAO       VARCHAR2(20),
  ID_HISTORICO_ICMS            NUMBER(10),
  OBSERVACAO                   VARCHAR2(400),
  ALIQUOTA_CREDITO_PRESUMIDO   NUMBER,
  ALIQUOTA_CUSTO_ICMS          NUMBER,
  ALIQUOTA_RETENCAO            NUMBER,
  GERAR_TITULO_PAGAR_RETENCAO  NUMBER(1),
  EMPRESA_LOCAL_RETENCAO       NUMBER(5),
  ESPECIE_RETENCAO             VARCHAR2(10),
  FORNECEDOR_RETENCAO          NUMBER(10),
  CONTA_CONTABIL_RETENCAO      VARCHAR2(30),
  OBJETO_CUSTO_RETENCAO        NUMBER(10)
);
CREATE TABLE VELDA_VEN.ALIQUOTA_FUNDO_POBREZA (
  UF                        VARCHAR2(2) NOT NULL,
  ID_CLASSIFICACAO_FISCAL   NUMBER(10),
  PERCENTUAL_FUNDO_POBREZA  NUMBER
);

CREATE TABLE VELDA_VEN.LINHA (
  SEQUENCIAL_LINHA  NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(60),
  LOCAL_EMBARQUE    NUMBER(1),
  CONSTRAINT PK_LINHA PRIMARY KEY (SEQUENCIAL_LINHA)
);

CREATE TABLE VELDA_VEN.ARQUIVO_FATURAMENTO (
  ID_ARQUIVO_FATURAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  COMANDO                 VARCHAR2(200),
  CONSTRAINT PK_ARQUIVO_FATURAMENTO PRIMARY KEY (ID_ARQUIVO_FATURAMENTO)
);

CREATE TABLE VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO (
  ID_ENVIO_ARQUIVO_FATURAMENTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO             NUMBER(10),
  NOME_ARQUIVO                  VARCHAR2(255),
  SITUACAO_ENVIO                NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ENVIO_ARQUIVO_FATURAMENTO PRIMARY KEY (ID_ENVIO_ARQUIVO_FATURAMENTO)
);

CREATE TABLE VELDA_VEN.DISTRIBUICAO_ZIZEVIDI (
  ID_DISTRIBUICAO_ZIZEVIDI  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO         NUMBER(10),
  CODIGO_CLIENTE            NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  ID_ESPECIE_COBRANCA       NUMBER(10),
  CONSTRAINT PK_DISTRIBUICAO_ZIZEVIDI PRIMARY KEY (ID_DISTRIBUICAO_ZIZEVIDI)
);
CREATE SEQUENCE VELDA_VEN.SQ_DISTRIBUICAO_ZIZEVIDI START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM (
  ID_DISTRIBUICAO_ZIZEVIDI_ITEM  NUMBER(10) NOT NULL,
  ID_DISTRIBUICAO_ZIZEVIDI       NUMBER(10),
  SEQUENCIAL_PRODUTO             NUMBER(10),
  QUANTIDADE                     NUMBER(15,3),
  VALOR_UNITARIO                 NUMBER(15,4),
  PESO_ZIZEVIDI                  NUMBER(15,3),
  CONSTRAINT PK_DISTRIBUICAO_ZIZEVIDI_ITEM PRIMARY KEY (ID_DISTRIBUICAO_ZIZEVIDI_ITEM)
);
CREATE SEQUENCE VELDA_VEN.SQ_DISTRIBUICAO_ZIZEVIDI_ITEM START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (
  ID_ITEM_PEDIDO_EXPORTACAO  NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10),
  QUANTIDADE_EXPORTADA       NUMBER(15,3),
  -- The lot note (remittance for lot formation) an export item's goods came from, its material and
  -- the export registration number.
  CODIGO_MATERIAL            NUMBER(10),
  NUMERO_RE                  VARCHAR2(30),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  -- The incoming note an order's export tie draws on.
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10),
  CONSTRAINT PK_ITEM_PEDIDO_EXPORTACAO PRIMARY KEY (ID_ITEM_PEDIDO_EXPORTACAO)
);
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_PEDIDO_EXPEDIR START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE VELDA_VEN.CONTA_CORRENTE_PRODUTO (
  SEQUENCIAL_CONTA_CORRENTE_PROD  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO              NUMBER(10),
  -- The current-account key the order lots refer to, and the note number stamped when it prints.
  SEQUENCIAL_CONTA_CORRENTE       NUMBER(10),
  DOCUMENTO                       NUMBER(10),
  -- A movement's direction ('S' out), quantities, movement type and the boning weighing it came from.
  OPERACAO                        VARCHAR2(1),
  QUANTIDADE                      NUMBER(15,3),
  QUANTIDADE2                     NUMBER(15,3),
  ID_TIPO_MOVIMENTACAO            NUMBER(10),
  ID_PESAGEM_DESOSSA              NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_PRODUTO PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE_PROD)
);
-- The orders as the invoicing screens read them.
CREATE VIEW VELDA_VEN.V_PEDIDO AS
  SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,
         CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO,
         VALOR_FRETE, SITUACAO, EXPEDIDO, OBSERVACAO_CERTIFICADO
    FROM VELDA_VEN.PEDIDO;

-- Label trail of boxes moved between orders: the box stands in the destination because of a move
-- from the origin.
CREATE SEQUENCE VELDA_VEN.SQ_CONTROLE_ETIQUETA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.CONTROLE_ETIQUETA (
  ID_CONTROLE_ETIQUETA       NUMBER(10) NOT NULL,
  NUMERO_CAIXA               VARCHAR2(20),
  SEQUENCIAL_PEDIDO_ORIGEM   NUMBER(10),
  SEQUENCIAL_PEDIDO_DESTINO  NUMBER(10),
  DATA_TRANSFERENCIA         DATE,
  USUARIO_TRANSFERENCIA      VARCHAR2(30),
  CONSTRAINT PK_CONTROLE_ETIQUETA PRIMARY KEY (ID_CONTROLE_ETIQUETA)
);
-- Reception-consistency rows of a box received by the order's customer.
CREATE SEQUENCE VELDA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (
  ID_CONSISTENCIA_ITEM_RECEPCAO  NUMBER(10) NOT NULL,
  NUMERO_CAIXA                   VARCHAR2(20),
  SEQUENCIAL_PEDIDO              NUMBER(10),
  ID_ITEM_PEDIDO_LOTE            NUMBER(10),
  SEQUENCIAL_ITEM_PEDIDO         NUMBER(10),
  CODIGO_EMPRESA_ORIGEM          NUMBER(5),
  CONSTRAINT PK_CONSISTENCIA_ITEM_RECEPCAO PRIMARY KEY (ID_CONSISTENCIA_ITEM_RECEPCAO)
);

CREATE TABLE VELDA_VEN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA       NUMBER(10),
  DOCUMENTO                   VARCHAR2(20),
  VALOR                       NUMBER(15,2),
  -- Purchase commission ("CG") and purchase freight ("FG") closings of an entity, settled by an incoming
  -- note unless a payable title was generated; ORIGEM "E" entered by hand, else closed by a calculation.
  ID_ENTIDADE                 NUMBER(10),
  ID_ESPECIE_COMISSAO         NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR     NUMBER(10),
  TIPO                        VARCHAR2(2),
  DATA_CRIACAO                DATE,
  ID_HISTORICO_COMISSAO_ENTIDADE  NUMBER(10),
  ORIGEM                      VARCHAR2(1),
  CONSTRAINT PK_CONTA_CORRENTE_ENTIDADE PRIMARY KEY (ID_CONTA_CORRENTE_ENTIDADE)
);

-- Invoiced-note editing: the carrier a company's new notes start with and the loading list's note
-- lines (deleted with their note).
CREATE TABLE VELDA_VEN.ITEM_ROMANEIO (
  ID_ITEM_ROMANEIO       NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO    NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10),
  SEQUENCIAL_PEDIDO      NUMBER(10),
  -- The kind of item on the loading list ('GE' goods, 'EX' exports ...).
  TIPO_ITEM              VARCHAR2(2),
  CONSTRAINT PK_ITEM_ROMANEIO PRIMARY KEY (ID_ITEM_ROMANEIO)
);
CREATE INDEX VELDA_VEN.IX_ITEM_ROMANEIO_ROMANEIO ON VELDA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO);
-- Occurrences of picking on a pallet; one without DATA_ESTORNO is still open.
CREATE SEQUENCE VELDA_VEN.SQ_LOTE_SEPARACAO_OCORRENCIA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.LOTE_SEPARACAO_OCORRENCIA (
  ID_LOTE_SEPARACAO_OCORRENCIA  NUMBER(10) DEFAULT VELDA_VEN.SQ_LOTE_SEPARACAO_OCORRENCIA.NEXTVAL NOT NULL,
  ID_PALLET                     NUMBER(10),
  DESCRICAO                     VARCHAR2(200),
  DATA_OCORRENCIA               DATE,
  DATA_ESTORNO                  DATE,
  CONSTRAINT PK_LOTE_SEPARACAO_OCORRENCIA PRIMARY KEY (ID_LOTE_SEPARACAO_OCORRENCIA)
);
-- Pallets and boxes (entry batches) reserved for an order item; keys come from the database. A pallet, or a
-- batch as a box, is reserved once while its reservation is not cancelled.
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_RESERVA_PALLET START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ITEM_RESERVA_PALLET (
  ID_ITEM_RESERVA_PALLET     NUMBER(10) DEFAULT VELDA_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10) NOT NULL,
  ID_PALLET                  NUMBER(10) NOT NULL,
  DATA_RESERVA               DATE,
  USUARIO_RESERVA            VARCHAR2(30),
  QUANTIDADE_RESERVADA       NUMBER(15,3),
  ID_LOTE_SEPARACAO_LEITURA  NUMBER(10),
  DATA_CANCELAMENTO          DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30),
  CONSTRAINT PK_ITEM_RESERVA_PALLET PRIMARY KEY (ID_ITEM_RESERVA_PALLET)
);
CREATE INDEX VELDA_VEN.IX_ITEM_RESERVA_PALLET_ITEM ON VELDA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO);
CREATE UNIQUE INDEX VELDA_VEN.UK_ITEM_RESERVA_PALLET ON VELDA_VEN.ITEM_RESERVA_PALLET
  (CASE WHEN DATA_CANCELAMENTO IS NULL THEN ID_PALLET END);
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_RESERVA_CAIXA START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ITEM_RESERVA_CAIXA (
  ID_ITEM_RESERVA_CAIXA      NUMBER(10) DEFAULT VELDA_VEN.SQ_ITEM_RESERVA_CAIXA.NEXTVAL NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO     NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA            NUMBER(10) NOT NULL,
  DATA_RESERVA               DATE,
  USUARIO_RESERVA            VARCHAR2(30),
  ID_LOTE_SEPARACAO_LEITURA  NUMBER(10),
  DATA_CANCELAMENTO          DATE,
  USUARIO_CANCELAMENTO       VARCHAR2(30),
  CONSTRAINT PK_ITEM_RESERVA_CAIXA PRIMARY KEY (ID_ITEM_RESERVA_CAIXA)
);
CREATE INDEX VELDA_VEN.IX_ITEM_RESERVA_CAIXA_ITEM ON VELDA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO);
CREATE UNIQUE INDEX VELDA_VEN.UK_ITEM_RESERVA_CAIXA ON VELDA_VEN.ITEM_RESERVA_CAIXA
  (CASE WHEN DATA_CANCELAMENTO IS NULL THEN ID_LOTE_ENTRADA END);
-- Product composition (children of a parent product with the quantity per parent) and substitutes.
CREATE TABLE VELDA_VEN.COMPOSICAO (
  SEQUENCIAL_PRODUTO        NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO_FILHO  NUMBER(10) NOT NULL,
  QUANTIDADE                NUMBER(15,4),
  -- The warehouse the child product is taken from.
  CODIGO_ALMOXARIFADO       NUMBER(10)
);
CREATE TABLE VELDA_VEN.GRUPO_PRODUTO (
  SEQUENCIAL_PRODUTO   NUMBER(10) NOT NULL,
  PRODUTO_SUBSTITUIDO  NUMBER(10) NOT NULL
);
-- ---- Price releases: the releases, the users' release bands and the sheet's default products ----

CREATE SEQUENCE VELDA_VEN.SQ_LIBERACAO_PRECO START WITH 1 INCREMENT BY 1 NOCACHE;
-- USUARIO is the releasing database user, filled by the database on insert.
CREATE TABLE VELDA_VEN.LIBERACAO_PRECO (
  ID_LIBERACAO_PRECO             NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                 NUMBER(5),
  CODIGO_CLIENTE                 NUMBER(10),
  CODIGO_REPRESENTANTE           NUMBER(10),
  SEQUENCIAL_TABELA_PRECO        NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER(10),
  SEQUENCIAL_PRODUTO             NUMBER(10),
  PRECO_ANTERIOR                 NUMBER(15,4),
  PRECO_LIBERADO                 NUMBER(15,4),
  DATA_VENCIMENTO                DATE,
  DATA_VENCIMENTO_FINAL          DATE,
  COMISSAO                       NUMBER(15,2),
  ALTERA_COMISSAO                NUMBER(1) DEFAULT 0,
  PRECO_CUSTO_ANTERIOR           NUMBER(15,4),
  PRECO_CUSTO_LIBERADO           NUMBER(15,4),
  ALTERA_PRECO_CUSTO             NUMBER(1) DEFAULT 0,
  VENDA_LIBERADA                 NUMBER(1),
  LIBERADO_PRECO_FORA_ALCADA     NUMBER(1) DEFAULT 0,
  PESO_MINIMO_LIBERACAO          NUMBER(15,3),
  REDE                           NUMBER(1) DEFAULT 0,
  SEQUENCIAL_ITEM_PEDIDO         NUMBER(10),
  USUARIO                        VARCHAR2(30) DEFAULT USER,
  CONSTRAINT PK_LIBERACAO_PRECO PRIMARY KEY (ID_LIBERACAO_PRECO)
);
-- TIPO_FAIXA "P": a band of percentage reduction, "V": of reduction in money.
CREATE TABLE VELDA_VEN.FAIXA_LIBERACAO_PRECO (
  ID_FAIXA_LIBERACAO_PRECO  NUMBER(10) NOT NULL,
  PERCENTUAL_MINIMO         NUMBER(15,2),
  PERCENTUAL_MAXIMO         NUMBER(15,2),
  TIPO_FAIXA                VARCHAR2(1) DEFAULT 'P',
  CONSTRAINT PK_FAIXA_LIBERACAO_PRECO PRIMARY KEY (ID_FAIXA_LIBERACAO_PRECO)
);
CREATE TABLE VELDA_VEN.FAIXA_LIBERACAO_PRECO_USER (
  ID_FAIXA_LIBERACAO_PRECO_USER  NUMBER(10) NOT NULL,
  ID_FAIXA_LIBERACAO_PRECO       NUMBER(10) NOT NULL,
  USUARIO                        VARCHAR2(30),
  CONSTRAINT PK_FAIXA_LIBERACAO_PRECO_USER PRIMARY KEY (ID_FAIXA_LIBERACAO_PRECO_USER)
);
CREATE SEQUENCE VELDA_VEN.SQ_LIBERACAO_PRECO_PRODUTO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.LIBERACAO_PRECO_PRODUTO (
  ID_LIBERACAO_PRECO_PRODUTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO          NUMBER(10),
  CODIGO_PRODUTO              NUMBER(10),
  CONSTRAINT PK_LIBERACAO_PRECO_PRODUTO PRIMARY KEY (ID_LIBERACAO_PRECO_PRODUTO)
);
-- The items of a table with the table's variation by unit sold.
CREATE VIEW VELDA_VEN.V_TABELA_PRECO_VARIACAO AS
  SELECT I.SEQUENCIAL_TABELA_PRECO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_CONDICAO_PAGAMENTO, I.PRECO, I.DESCONTO,
         I.PERMITE_DESCONTO, I.PRECO_CUSTO, I.VENDA_LIBERADA, I.FAIXA1, I.FAIXA2, I.FAIXA3, I.FAIXA4, I.FAIXA5,
         I.FAIXA6, I.VLR_DESCONTO_FAIXA, I.VLR_DESCONTO_FAIXA2, I.VLR_DESCONTO_FAIXA3, I.VLR_DESCONTO_FAIXA4,
         I.VLR_DESCONTO_FAIXA5, I.VLR_DESCONTO_FAIXA6, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
    FROM VELDA_VEN.ITEM_PRECO I
    JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO;

-- Sends of a loading list's traceability data to SafeTrace ('E' sent, 'P' pending), with the XML of its
-- orders; each order's own XML, the text that is sent, in SAFETRACE_PEDIDO.
CREATE TABLE VELDA_VEN.SAFETRACE (
  SEQUENCIAL_ROMANEIO  NUMBER(10) NOT NULL,
  -- Earlier columns of the send, no longer written.
  CODIGO_EMPRESA       NUMBER(5),
  STATUS               VARCHAR2(1),
  DATA                 DATE,
  ID_SAFETRACE         NUMBER(10) NOT NULL,
  XML_REMESSA          CLOB,
  DATA_GERACAO         DATE,
  USUARIO_GERACAO      VARCHAR2(30),
  SITUACAO             VARCHAR2(1),
  ENVIADO_MANUAL       NUMBER(1) DEFAULT 0,
  DATA_ENVIO           DATE,
  USUARIO_ENVIO        VARCHAR2(30),
  CONSTRAINT PK_SAFETRACE PRIMARY KEY (ID_SAFETRACE)
);
CREATE TABLE VELDA_VEN.SAFETRACE_PEDIDO (
  ID_SAFETRACE_PEDIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO    VARCHAR2(20),
  XML_REMESSA          CLOB,
  DATA_GERACAO         DATE,
  USUARIO_GERACAO      VARCHAR2(30),
  SITUACAO             VARCHAR2(1),
  ENVIADO_MANUAL       NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_SAFETRACE_PEDIDO PRIMARY KEY (ID_SAFETRACE_PEDIDO)
);
CREATE SEQUENCE VELDA_VEN.SQ_SAFETRACE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_SAFETRACE_PEDIDO START WITH 1 INCREMENT BY 1 NOCACHE;

-- ---- Order item dialog: product settings copied into the item, the table's type, the user's shipping-mode
-- right, the FIFO campaign's agents and tables, shipping criteria and the sales orders of a product ----
CREATE TABLE VELDA_VEN.TIPO_TABELA (
  ID_TIPO_TABELA          NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  PERMITIR_ALTERAR_PRECO  NUMBER(1),
  CONSTRAINT PK_TIPO_TABELA PRIMARY KEY (ID_TIPO_TABELA)
);
-- Users who may choose an item's shipping mode where the company locks it.
CREATE TABLE VELDA_VEN.USUARIO_FORMA_EXPEDICAO (
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5) NOT NULL
);
CREATE TABLE VELDA_VEN.CAMPANHA_FIFO_REPRESENTANTE (
  ID_CAMPANHA_FIFO      NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE  NUMBER(10) NOT NULL
);
CREATE TABLE VELDA_VEN.CAMPANHA_FIFO_TABELA_PRECO (
  ID_CAMPANHA_FIFO         NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO  NUMBER(10) NOT NULL
);
-- Which production or validity dates, or which batch, may be loaded for an order item.
CREATE TABLE VELDA_VEN.CRITERIO_EXPEDICAO (
  ID_CRITERIO_EXPEDICAO   NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER(10) NOT NULL,
  DATA_INICIAL            DATE,
  DATA_FINAL              DATE,
  QUANTIDADE              NUMBER(15,3),
  USUARIO_CRIACAO         VARCHAR2(30),
  AUTOMATICO              NUMBER(1) DEFAULT 0,
  NUMERO_LOTE             VARCHAR2(30),
  CRITERIO                VARCHAR2(1),
  CONSTRAINT PK_CRITERIO_EXPEDICAO PRIMARY KEY (ID_CRITERIO_EXPEDICAO)
);
CREATE SEQUENCE VELDA_VEN.SQ_CRITERIO_EXPEDICAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE VELDA_VEN.SQ_ITEM_PEDIDO_EXPORTACAO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_VEN.ORDEM_VENDA_ITEM (
  ID_ORDEM_VENDA      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL
);

-- ---- Carriers' freight-title plans ----
-- The instalments of a carrier's freight rule: share of the freight and days to the due date.
CREATE TABLE VELDA_VEN.TRANSP_PARAMETROS_PARCELAS (
  ID_TRANSP_PARAMETROS_REGRAS  NUMBER(10) NOT NULL,
  NUMERO                       NUMBER(3) NOT NULL,
  PERCENTUAL                   NUMBER(7,4),
  DIAS_VENCIMENTO              NUMBER(5),
  CONSTRAINT PK_TRANSP_PARAMETROS_PARCELAS PRIMARY KEY (ID_TRANSP_PARAMETROS_REGRAS, NUMERO)
);

-- The products of an export container and the invoice they go on.
CREATE TABLE VELDA_VEN.CONTAINER_PRODUTO (
  ID_CONTAINER_PRODUTO  NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTAINER  NUMBER(10),
  ID_INVOICE            NUMBER(10),
  SEQUENCIAL_PRODUTO    NUMBER(10),
  CONSTRAINT PK_CONTAINER_PRODUTO PRIMARY KEY (ID_CONTAINER_PRODUTO)
);

-- The printer port of each kind of invoicing (3 notes, 4 "NS" of category 99, 5 "NA" of category 150).
CREATE TABLE VELDA_VEN.TIPO_FATURAMENTO (
  ID_TIPO_FATURAMENTO  NUMBER(5) NOT NULL,
  DESCRICAO            VARCHAR2(60),
  PORTA_IMPRESSORA     VARCHAR2(100),
  CONSTRAINT PK_TIPO_FATURAMENTO PRIMARY KEY (ID_TIPO_FATURAMENTO)
);

-- Export invoices of sales orders.
CREATE TABLE VELDA_VEN.INVOICE (
  ID_INVOICE      NUMBER(10) NOT NULL,
  ID_ORDEM_VENDA  NUMBER(10),
  NUMERO_INVOICE  VARCHAR2(30),
  CONSTRAINT PK_INVOICE PRIMARY KEY (ID_INVOICE)
);

-- Trip advances paid through a supplier advance.
CREATE TABLE VELDA_VEN.ADIANTAMENTO_VIAGEM (
  ID_ADIANTAMENTO_VIAGEM     NUMBER(10) NOT NULL,
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10),
  CONSTRAINT PK_ADIANTAMENTO_VIAGEM PRIMARY KEY (ID_ADIANTAMENTO_VIAGEM)
);
-- Return lots of a return occurrence report: the end of their process is stamped when the incoming note
-- that receives them closes.
CREATE TABLE VELDA_VEN.LOTE_DEVOLUCAO (
  ID_LOTE_DEVOLUCAO          NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10),
  DATA_FIM_PROCESSO          DATE,
  USUARIO_FIM_PROCESSO       VARCHAR2(30),
  CONSTRAINT PK_LOTE_DEVOLUCAO PRIMARY KEY (ID_LOTE_DEVOLUCAO)
);
CREATE INDEX VELDA_VEN.IX_LOTE_DEVOLUCAO_BO ON VELDA_VEN.LOTE_DEVOLUCAO (ID_BOLETIM_OCORRENCIA_DEV);
-- The invoicing report's rows: one per outgoing note, with its accounting total.
CREATE VIEW VELDA_VEN.V_RELACAO_FATURAMENTO AS
SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_PEDIDO, NS.CODIGO_EMPRESA,
       NS.CODIGO_CLIENTE, NS.VALOR_TOTAL VALOR_TOTAL_CONTABIL
  FROM VELDA_MAT.NOTA_SAIDA NS;

-- The collection users of a company (they may delete other users' follow-up comments when allowed).
CREATE TABLE VELDA_VEN.PARAMETROS_USUARIO_COBRANCA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL,
  USUARIO         VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_PARAMETROS_USUARIO_COBRANCA PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);
-- What the reception of a return lot counted per product.
CREATE TABLE VELDA_VEN.ITEM_LOTE_DEVOLUCAO (
  ID_ITEM_LOTE_DEVOLUCAO  NUMBER(10) NOT NULL,
  ID_LOTE_DEVOLUCAO       NUMBER(10),
  SEQUENCIAL_PRODUTO      NUMBER(10),
  QUANTIDADE              NUMBER(15,3),
  PESO                    NUMBER(15,3),
  CONSTRAINT PK_ITEM_LOTE_DEVOLUCAO PRIMARY KEY (ID_ITEM_LOTE_DEVOLUCAO)
);
