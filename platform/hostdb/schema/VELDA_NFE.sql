-- VELDA_NFE: electronic fiscal documents.

CREATE TABLE VELDA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  CHAVE_ACESSO    VARCHAR2(44),
  SITUACAO        VARCHAR2(1),
  FORMA_EMISSAO   NUMBER(2),
  -- What the invoicing screen reads of the electronic notes.
  NUMERO_DOCUMENTO  NUMBER(10),
  SERIE           VARCHAR2(3),
  DATA_EMISSAO    DATE,
  ID_ENTIDADE_DEST  NUMBER(10),
  ID_INTEGRACAO_MONITORAMENTO  NUMBER(10),
  -- ---- Electronic-document manager (e-Doc) ----
  -- The note as the manager screen reads and writes it back: situation, protocol, authorised XML,
  -- emission mode and contingency.
  CODIGO_EMPRESA  NUMBER(5),
  ESPECIE         VARCHAR2(5),
  ORIGEM          VARCHAR2(3),
  TIPO_DOCUMENTO  NUMBER(1),
  SEQUENCIAL_NOTA  NUMBER(10),
  VALOR_TOTAL     NUMBER(15,2),
  DATA_CRIACAO    DATE,
  DATA_AUTORIZACAO  DATE,
  NUMERO_PROTOCOLO  VARCHAR2(20),
  ARQUIVO_NFE     CLOB,
  USUARIO_TRANSMISSAO  VARCHAR2(30),
  DATA_CANCELAMENTO  DATE,
  NUMERO_PROTOCOLO_CANCELAMENTO  VARCHAR2(20),
  JUSTIFICATIVA_CANCELAMENTO  VARCHAR2(255),
  XML_CANCELAMENTO  CLOB,
  CONTINGENCIA_DATA  DATE,
  CONTINGENCIA_JUSTIFICATIVA  VARCHAR2(256),
  ID_TRANSPORTADORA  NUMBER(10),
  ARQUIVO_TX2     CLOB,
  -- The contingency (FS-DA) barcode key of a note, read through VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA.
  CHAVE_ACESSO_CONTINGENCIA  VARCHAR2(36),
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10),
  CATEGORIA       NUMBER(10),
  FORMA_PGTO_SEFAZ  VARCHAR2(2),
  DESC_MEIO_PAGAMENTO_SEFAZ  VARCHAR2(60),
  FINALIDADE_EMISSAO  NUMBER(1) DEFAULT 1,
  DATA_SAIDA_ENTRADA  DATE,
  UTILIZA_INTERMEDIADOR  NUMBER(1),
  SEQUENCIAL_TRANSPORTADORA  NUMBER(10),
  -- The bank slips' digitable line printed on the DANFE.
  LINHA_DIGITAVEL  VARCHAR2(4000),
  -- Who created the electronic document, and whether the company issued it (0) or received it.
  USUARIO_CRIACAO  VARCHAR2(30),
  EMITENTE        NUMBER(1) DEFAULT 0,
  -- When Supplier Pay confirmed the cancellation of the note's billing.
  SUPPLIER_PAY_DATA_CANCELADA  DATE,
  -- The tax authority's receipt of the batch the note was sent in (component back end).
  NUMERO_RECIBO  VARCHAR2(20),
  -- The recipient as the note names it, and the state's tax-authority code (not the letters).
  CNPJ_CPF_DEST   VARCHAR2(20),
  NOME_DEST       VARCHAR2(100),
  UF              NUMBER(3),
  USUARIO_CANCELAMENTO  VARCHAR2(30),
  -- Weights and volumes of the invoice, sent to the trip monitoring.
  PESO_BRUTO          NUMBER(15,3),
  PESO_LIQUIDO        NUMBER(15,3),
  QUANTIDADE_VOLUMES  NUMBER(10),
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
  -- The manager connection and the screen's company settings.
  UTILIZA_NFE          NUMBER(1) DEFAULT 1,
  EDOC_DELIMITADOR     VARCHAR2(5),
  EDOC_SERIE_SCAN      VARCHAR2(3),
  EDOC_MOTIVOS_CONTINGENCIA  VARCHAR2(2000),
  IMPRESSORAS_EDOC     VARCHAR2(2000),
  VERSAO_CTE_MODAL     VARCHAR2(10),
  QTD_DIAS_NOTIFICACAO  NUMBER(5),
  ARQUIVO_LOGO         VARCHAR2(300),
  IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1),
  ID_CSRT_RESP_TECNICO  VARCHAR2(10),
  ENVIA_HASH_RESP_TECNICO  NUMBER(1),
  ATIVA_CONTROLE_EPEC  NUMBER(1),
  CONTROLE_EPEC_INTERVALO  NUMBER(5),
  -- The contingency (FS-DA) barcode key of a note, read through VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA.
  VERSAO_XML           VARCHAR2(10),
  -- The company's DANFE template.
  ARQUIVO_RTM          VARCHAR2(255),
  -- The technical responsible the CT-e TX2 names.
  CNPJ_RESP_TECNICO    VARCHAR2(14),
  NOME_RESP_TECNICO    VARCHAR2(60),
  EMAIL_RESP_TECNICO   VARCHAR2(60),
  FONE_RESP_TECNICO    VARCHAR2(14),
  -- The document-manager service the XML import of incoming invoices fetches supplier NF-e from.
  XML_HOST             VARCHAR2(200),
  XML_PORTA            NUMBER(5),
  XML_GRUPO            VARCHAR2(60),
  XML_USUARIO          VARCHAR2(60),
  XML_SENHA            VARCHAR2(100),
  -- The company's mail server for the e-documents' mails (the password kept by the host's set-up).
  SERVIDOR_SMTP        VARCHAR2(200),
  EMAIL_REMETENTE      VARCHAR2(200),
  PORTA_SMTP           NUMBER(5),
  USUARIO_AUT_SMTP     VARCHAR2(200),
  SENHA_EMAIL          VARCHAR2(200),
  CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA)
);

CREATE TABLE VELDA_NFE.ITEM_NOTA (
  ID_ITEM_NOTA                 NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL               NUMBER(10),
  ID_INTEGRACAO_MONITORAMENTO  NUMBER(10),
  -- The contingency (FS-DA) barcode key of a note, read through VELDA_NFE.CHAVE_ACESSO_CONTINGENCIA.
  CST_ICMS                     VARCHAR2(3),
  UNIDADE_MEDIDA               VARCHAR2(6),
  UNIDADE_TRIBUTAVEL           VARCHAR2(6),
  -- The material, quantity and operation code of a note item (a lot note's items are what lots are
  -- formed of).
  CODIGO_MATERIAL              NUMBER(10),
  QUANTIDADE                   NUMBER(15,4),
  CFOP                         NUMBER(10,2),
  -- The item taxes a complementary typed note copies from the note it complements, and its product.
  CODIGO_PRODUTO               VARCHAR2(20),
  ALIQUOTA_ICMS                NUMBER(7,4),
  MODALIDADE_ICMS              NUMBER(1),
  ALIQUOTA_REDUCAO             NUMBER(7,4),
  MODALIDADE_ICMS_ST           NUMBER(1),
  ALIQUOTA_ICMS_ST             NUMBER(7,4),
  ALIQUOTA_REDUCAO_ST          NUMBER(7,4),
  CST_IPI                      NUMBER(3),
  ALIQUOTA_IPI                 NUMBER(7,4),
  CST_PIS                      NUMBER(2),
  ALIQUOTA_PIS                 NUMBER(7,4),
  CST_COFINS                   NUMBER(2),
  ALIQUOTA_COFINS              NUMBER(7,4),
  IVA_INCISO                   VARCHAR2(20),
  ALIQ_ICMS_INTERNA_UF_DESTINO  NUMBER(7,4),
  PERCENTUAL_ICMS_INTER_PART   NUMBER(7,4),
  ALIQ_INT_REDUCAO_DEST_DIFAL  NUMBER(7,4),
  ALIQUOTA_ICMS_INTER          NUMBER(7,4),
  PERCENTUAL_COMBATE_POBREZA   NUMBER(7,4),
  ICMS_DIFERIDO                NUMBER(7,4),
  DESCRICAO                 VARCHAR2(200),
  VALOR_UNITARIO            NUMBER(15,6),
  -- The item's NCM as the NF-e carried it.
  NCM                           VARCHAR2(10),
  QUANTIDADE_VOLUMES  NUMBER(10),
  CONSTRAINT PK_ITEM_NOTA PRIMARY KEY (ID_ITEM_NOTA)
);

-- Notes the cancellation routine refuses (a stand-in's way to make it fail) and the calls it received.
CREATE TABLE VELDA_NFE.NOTA_CANCELAMENTO_RECUSADO (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_CANCELAMENTO_RECUSADO PRIMARY KEY (ID_NOTA_FISCAL)
);
-- The NF-e data rebuilds the routines received (a stand-in's record): the routine, the document or item
-- and the origin.
CREATE TABLE VELDA_NFE.GERACAO_NFE_CHAMADA (
  ROTINA  VARCHAR2(20),
  ID      NUMBER(10),
  ORIGEM  VARCHAR2(3)
);
CREATE TABLE VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA (
  ID_NOTA_FISCAL             NUMBER(10),
  REIMPRIME_NOTA             NUMBER(1),
  JUSTIFICATIVA              VARCHAR2(255),
  DATA_CANCELAMENTO          DATE,
  MOTIVO_CANCELAMENTO        VARCHAR2(1),
  ID_RECEPCAO_FISICA         NUMBER(10),
  SEQUENCIAL_PEDIDO_DESTINO  NUMBER(10)
);

-- Descriptions of the document situation letters (read by VELDA_NFE.DESCRICAO_SITUACAO).
CREATE TABLE VELDA_NFE.SITUACAO_DOCUMENTO (
  SITUACAO   VARCHAR2(1) NOT NULL,
  DESCRICAO  VARCHAR2(200),
  CONSTRAINT PK_SITUACAO_DOCUMENTO PRIMARY KEY (SITUACAO)
);
-- Captions and colour names of the situation filters of the note screens, by screen code.
CREATE TABLE VELDA_NFE.SITUACAO_TELA (
  SITUACAO   VARCHAR2(1) NOT NULL,
  DESCRICAO  VARCHAR2(60),
  COR        VARCHAR2(30),
  CONSTRAINT PK_SITUACAO_TELA PRIMARY KEY (SITUACAO)
);

-- Carriers refused by the carrier rule of a note in processing, with the rule's message
-- (read by VELDA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA).
CREATE TABLE VELDA_NFE.REGRA_TRANSPORTADORA (
  ID_TRANSPORTADORA  NUMBER(10) NOT NULL,
  MENSAGEM           VARCHAR2(500),
  CONSTRAINT PK_REGRA_TRANSPORTADORA PRIMARY KEY (ID_TRANSPORTADORA)
);

-- ---- e-Doc manager: the NF-e TX2 batch, send, resolve, e-mail and export ----
CREATE SEQUENCE VELDA_NFE.SQ_NUMERO_LOTE START WITH 1 INCREMENT BY 1 NOCACHE;

-- Parties authorised to read a note's XML.
CREATE TABLE VELDA_NFE.NOTA_FISCAL_AUTORIZA_XML (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  ID_ENTIDADE     NUMBER(10) NOT NULL
);

-- The NF-e views the TX2 queries read (prepared by the invoicing and note packages): one row per note and
-- per item, the layout fields by their TX2 names, and the raw values the queries' own rules work on.
CREATE TABLE VELDA_NFE.V_NFE_TX2 (
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  VISIVEL                      NUMBER(1) DEFAULT 1,
  SENHA_CHAVE_ACESSO           VARCHAR2(10),
  DOCUMENTO_EMITENTE           VARCHAR2(20),
  CONSUMIDOR_FINAL             NUMBER(1),
  DOCUMENTO_DEST               VARCHAR2(20),
  DOCUMENTO_TRANSP             VARCHAR2(20),
  TRANSP_ESTRANGEIRA           NUMBER(1) DEFAULT 0,
  BASE_ICMS                    NUMBER(15,2),
  VALOR_ICMS                   NUMBER(15,2),
  VALOR_FCP                    NUMBER(15,2),
  VALOR_ST                     NUMBER(15,2),
  VALOR_FCPST                  NUMBER(15,2),
  VALOR_FCPST_RET              NUMBER(15,2),
  VALOR_ICMS_UF_DEST           NUMBER(15,2),
  VALOR_ICMS_RET_TRANSP        NUMBER(15,2),
  VERSAO_A02                   VARCHAR2(500),
  ID_A03                       VARCHAR2(500),
  CUF_B02                      VARCHAR2(500),
  CNF_B03                      VARCHAR2(500),
  NATOP_B04                    VARCHAR2(500),
  INDPAG_B05                   VARCHAR2(500),
  MOD_B06                      VARCHAR2(500),
  SERIE_B07                    VARCHAR2(500),
  NNF_B08                      VARCHAR2(500),
  DEMI_B09                     VARCHAR2(500),
  DHEMI_B09                    VARCHAR2(500),
  DSAIENT_B10                  VARCHAR2(500),
  DHSAIENT_B10                 VARCHAR2(500),
  HSAIENT_B10A                 VARCHAR2(500),
  TPNF_B11                     VARCHAR2(500),
  CMUNFG_B12                   VARCHAR2(500),
  TPIMP_B21                    VARCHAR2(500),
  TPEMIS_B22                   VARCHAR2(500),
  CDV_B23                      VARCHAR2(500),
  TPAMB_B24                    VARCHAR2(500),
  FINNFE_B25                   VARCHAR2(500),
  INDFINAL_B25A                VARCHAR2(500),
  INDPRES_B25B                 VARCHAR2(500),
  INDINTERMED_B25C             VARCHAR2(500),
  PROCEMI_B26                  VARCHAR2(500),
  VERPROC_B27                  VARCHAR2(500),
  DHCONT_B28                   VARCHAR2(500),
  XJUST_B29                    VARCHAR2(500),
  CNPJ_C02                     VARCHAR2(500),
  CPF_C02A                     VARCHAR2(500),
  XNOME_C03                    VARCHAR2(500),
  XFANT_C04                    VARCHAR2(500),
  XLGR_C06                     VARCHAR2(500),
  NRO_C07                      VARCHAR2(500),
  XCPL_C08                     VARCHAR2(500),
  XBAIRRO_C09                  VARCHAR2(500),
  CMUN_C10                     VARCHAR2(500),
  XMUN_C11                     VARCHAR2(500),
  UF_C12                       VARCHAR2(500),
  CEP_C13                      VARCHAR2(500),
  CPAIS_C14                    VARCHAR2(500),
  XPAIS_C15                    VARCHAR2(500),
  FONE_C16                     VARCHAR2(500),
  IE_C17                       VARCHAR2(500),
  IEST_C18                     VARCHAR2(500),
  CRT_C21                      VARCHAR2(500),
  CNPJ_E02                     VARCHAR2(500),
  CPF_E03                      VARCHAR2(500),
  IDESTRANGEIRO_E03A           VARCHAR2(500),
  XNOME_E04                    VARCHAR2(500),
  INDIEDEST_E16A               VARCHAR2(500),
  XLGR_E06                     VARCHAR2(500),
  NRO_E07                      VARCHAR2(500),
  XCPL_E08                     VARCHAR2(500),
  XBAIRRO_E09                  VARCHAR2(500),
  CMUN_E10                     VARCHAR2(500),
  XMUN_E11                     VARCHAR2(500),
  UF_E12                       VARCHAR2(500),
  CEP_E13                      VARCHAR2(500),
  CPAIS_E14                    VARCHAR2(500),
  XPAIS_E15                    VARCHAR2(500),
  FONE_E16                     VARCHAR2(500),
  IE_E17                       VARCHAR2(500),
  ISUF_E18                     VARCHAR2(500),
  EMAIL_E19                    VARCHAR2(500),
  VBC_W03                      VARCHAR2(500),
  VICMS_W04                    VARCHAR2(500),
  VICMSDESON_W04A              VARCHAR2(500),
  VBCST_W05                    VARCHAR2(500),
  VST_W06                      VARCHAR2(500),
  VFCPST_W06A                  VARCHAR2(500),
  VFCPSTRET_W06B               VARCHAR2(500),
  QBCMONO_W06B1                VARCHAR2(500),
  VICMSMONO_W06C               VARCHAR2(500),
  QBCMONORETEN_W06C1           VARCHAR2(500),
  VICMSMONORETEN_W06D          VARCHAR2(500),
  QBCMONORET_W06D1             VARCHAR2(500),
  VICMSMONORET_W06E            VARCHAR2(500),
  VPROD_W07                    VARCHAR2(500),
  VFRETE_W08                   VARCHAR2(500),
  VSEG_W09                     VARCHAR2(500),
  VDESC_W10                    VARCHAR2(500),
  VII_W11                      VARCHAR2(500),
  VIPI_W12                     VARCHAR2(500),
  VIPIDEVOL_W12A               VARCHAR2(500),
  VPIS_W13                     VARCHAR2(500),
  VCOFINS_W14                  VARCHAR2(500),
  VOUTRO_W15                   VARCHAR2(500),
  VNF_W16                      VARCHAR2(500),
  VTOTTRIB_W16A                VARCHAR2(500),
  MODFRETE_X02                 VARCHAR2(500),
  CNPJ_X04                     VARCHAR2(500),
  CPF_X05                      VARCHAR2(500),
  XNOME_X06                    VARCHAR2(500),
  IE_X07                       VARCHAR2(500),
  XENDER_X08                   VARCHAR2(500),
  XMUN_X09                     VARCHAR2(500),
  UF_X10                       VARCHAR2(500),
  PLACA_X19                    VARCHAR2(500),
  UF_X20                       VARCHAR2(500),
  RNTC_X21                     VARCHAR2(500),
  PLACA_X23                    VARCHAR2(500),
  UF_X24                       VARCHAR2(500),
  QVOL_X27                     VARCHAR2(500),
  ESP_X28                      VARCHAR2(500),
  MARCA_X29                    VARCHAR2(500),
  PESOL_X31                    VARCHAR2(500),
  PESOB_X32                    VARCHAR2(500),
  NLACRE_X34                   VARCHAR2(500),
  INFADFISCO_Z02               VARCHAR2(500),
  INFCPL_Z03                   VARCHAR2(500),
  IMPRESSORA                   VARCHAR2(500),
  IDDEST_B11A                  VARCHAR2(500),
  VFCPUFDEST_W04C              VARCHAR2(500),
  VICMSUFDEST_W04E             VARCHAR2(500),
  VICMSUFREMET_W04G            VARCHAR2(500),
  VFCP_W04H                    VARCHAR2(500),
  VSERV_X12                    VARCHAR2(500),
  VBCRET_X13                   VARCHAR2(500),
  PICMSRET_X14                 VARCHAR2(500),
  VICMSRET_X15                 VARCHAR2(500),
  CFOP_X16                     VARCHAR2(500),
  CMUNFG_X17                   VARCHAR2(500),
  CNPJ_ZD02                    VARCHAR2(500),
  XCONTATO_ZD04                VARCHAR2(500),
  EMAIL_ZD05                   VARCHAR2(500),
  FONE_ZD06                    VARCHAR2(500),
  IDCSRT_ZD08                  VARCHAR2(500),
  HASHCSRT_ZD09                VARCHAR2(500)
);
CREATE TABLE VELDA_NFE.V_NFE_ITEM_TX2 (
  ID_ITEM_NOTA                 NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL               NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(200),
  CODIGO_ITEM_CLIENTE          VARCHAR2(60),
  DUN14                        VARCHAR2(14),
  EAN                          VARCHAR2(14),
  CODIGO_BARRAS                VARCHAR2(30),
  GTIN_CAIXA                   VARCHAR2(14),
  TIPO_DEVOLUCAO               VARCHAR2(1),
  APURACAO_QTD_EXPEDIDA        NUMBER(1) DEFAULT 0,
  QUANTIDADE_EMBALAGEM         NUMBER(15,4),
  QUANTIDADE                   NUMBER(15,4),
  VALOR_UNITARIO               NUMBER(21,10),
  VALOR_TOTAL                  NUMBER(15,2),
  VALOR_DESCONTO               NUMBER(15,2),
  ORIGEM_MERCADORIA            NUMBER(1),
  CST_ICMS                     VARCHAR2(3),
  NUMERO_PEDIDO_CLIENTE        VARCHAR2(60),
  NUMERO_ITEM_CLIENTE          NUMBER(6),
  POSICAO                      NUMBER(6),
  CODIGO_ENQUADRAMENTO_IPI     VARCHAR2(3),
  NUMERO_DRAWNBACK             VARCHAR2(20),
  NITEM_H02                    VARCHAR2(500),
  CPROD_I02                    VARCHAR2(500),
  CEAN_I03                     VARCHAR2(500),
  CBARRA_I03A                  VARCHAR2(500),
  XPROD_I04                    VARCHAR2(500),
  NCM_I05                      VARCHAR2(500),
  CEST_I05C                    VARCHAR2(500),
  INDESCALA_I05D               VARCHAR2(500),
  CNPJFAB_I05E                 VARCHAR2(500),
  CBENEF_I05F                  VARCHAR2(500),
  EXTIPI_I06                   VARCHAR2(500),
  CFOP_I08                     VARCHAR2(500),
  UCOM_I09                     VARCHAR2(500),
  QCOM_I10                     VARCHAR2(500),
  VUNCOM_I10A                  VARCHAR2(500),
  VPROD_I11                    VARCHAR2(500),
  CEANTRIB_I12                 VARCHAR2(500),
  CBARRATRIB_I71               VARCHAR2(500),
  UTRIB_I13                    VARCHAR2(500),
  QTRIB_I14                    VARCHAR2(500),
  VUNTRIB_I14A                 VARCHAR2(500),
  VFRETE_I15                   VARCHAR2(500),
  VSEG_I16                     VARCHAR2(500),
  VDESC_I17                    VARCHAR2(500),
  VOUTRO_I17A                  VARCHAR2(500),
  INDTOT_I17B                  VARCHAR2(500),
  PDEVOL_UA02                  VARCHAR2(500),
  VIPIDEVOL_UA04               VARCHAR2(500),
  INFADPROD_V01                VARCHAR2(500),
  ORIG_N11                     VARCHAR2(500),
  CST_N12                      VARCHAR2(500),
  MODBC_N13                    VARCHAR2(500),
  VBC_N15                      VARCHAR2(500),
  PICMS_N16                    VARCHAR2(500),
  VICMS_N17                    VARCHAR2(500),
  VBCFCP_N17A                  VARCHAR2(500),
  PFCP_N17B                    VARCHAR2(500),
  VFCP_N17C                    VARCHAR2(500),
  VBCFCPST_N23A                VARCHAR2(500),
  PFCPST_N23B                  VARCHAR2(500),
  VFCPST_N23D                  VARCHAR2(500),
  PST_N26A                     VARCHAR2(500),
  VICMSSUBSTITUTO_N26B         VARCHAR2(500),
  VBCFCPSTRET_N27A             VARCHAR2(500),
  PFCPSTRET_N27B               VARCHAR2(500),
  VFCPSTRET_N27D               VARCHAR2(500),
  VICMSDESON_N28A              VARCHAR2(500),
  QBCMONO_N37A                 VARCHAR2(500),
  ADREMICMS_N38                VARCHAR2(500),
  VICMSMONO_N39                VARCHAR2(500),
  MODBCST_N18                  VARCHAR2(500),
  PMVAST_N19                   VARCHAR2(500),
  VBCST_N21                    VARCHAR2(500),
  PICMSST_N22                  VARCHAR2(500),
  VICMSST_N23                  VARCHAR2(500),
  QBCMONORETEN_N39A            VARCHAR2(500),
  ADREMICMSRETEN_N40           VARCHAR2(500),
  VICMSMONORETEN_N41           VARCHAR2(500),
  PREDADREM_N47                VARCHAR2(500),
  MOTREDADREM_N48              VARCHAR2(500),
  PREDBC_N14                   VARCHAR2(500),
  PREDBCST_N20                 VARCHAR2(500),
  MOTDESICMS_N28               VARCHAR2(500),
  INDDEDUZDESON_N28B           VARCHAR2(500),
  CBENEFRBC_N14A               VARCHAR2(500),
  VICMSOP_N16A                 VARCHAR2(500),
  PDIF_N16B                    VARCHAR2(500),
  VICMSDIF_N16C                VARCHAR2(500),
  VICMSMONOOP_N41A             VARCHAR2(500),
  PDIF_N42                     VARCHAR2(500),
  VICMSMONODIF_N43             VARCHAR2(500),
  VBCSTRET_N26                 VARCHAR2(500),
  VICMSSTRET_N27               VARCHAR2(500),
  VBCSTDEST_N31                VARCHAR2(500),
  VICMSSTDEST_N32              VARCHAR2(500),
  VICMSDESON_N27A              VARCHAR2(500),
  QBCMONORET_N43A              VARCHAR2(500),
  ADREMICMSRET_N44             VARCHAR2(500),
  VICMSMONORET_N45             VARCHAR2(500),
  CSOSN_N12A                   VARCHAR2(500),
  PCREDSN_N29                  VARCHAR2(500),
  VCREDICMSSN_N30              VARCHAR2(500),
  CENQ_O06                     VARCHAR2(500),
  CST_O09                      VARCHAR2(500),
  VBC_O10                      VARCHAR2(500),
  PIPI_O13                     VARCHAR2(500),
  VIPI_O14                     VARCHAR2(500),
  VBC_P02                      VARCHAR2(500),
  VDESPADU_P03                 VARCHAR2(500),
  VII_P04                      VARCHAR2(500),
  VIOF_P05                     VARCHAR2(500),
  CST_Q06                      VARCHAR2(500),
  VBC_Q07                      VARCHAR2(500),
  PPIS_Q08                     VARCHAR2(500),
  VPIS_Q09                     VARCHAR2(500),
  QBCPROD_Q10                  VARCHAR2(500),
  VALIQPROD_Q11                VARCHAR2(500),
  CST_S06                      VARCHAR2(500),
  VBC_S07                      VARCHAR2(500),
  PCOFINS_S08                  VARCHAR2(500),
  VCOFINS_S11                  VARCHAR2(500),
  QBCPROD_S09                  VARCHAR2(500),
  VALIQPROD_S10                VARCHAR2(500),
  CPRODANP_L102                VARCHAR2(500),
  UFCONS_L120                  VARCHAR2(500),
  VTOTTRIB_M02                 VARCHAR2(500),
  UFCONS_LA06                  VARCHAR2(500),
  CPRODANP_LA02                VARCHAR2(500),
  DESCANP_LA03                 VARCHAR2(500),
  PBIO_LA17                    VARCHAR2(500),
  NRECOPI_LB01                 VARCHAR2(500),
  VBCUFDEST_NA03               VARCHAR2(500),
  VBCFCPUFDEST_NA04            VARCHAR2(500),
  PFCPUFDEST_NA05              VARCHAR2(500),
  PICMSUFDEST_NA07             VARCHAR2(500),
  PICMSINTER_NA09              VARCHAR2(500),
  PICMSINTERPART_NA11          VARCHAR2(500),
  VFCPUFDEST_NA13              VARCHAR2(500),
  VICMSUFDEST_NA15             VARCHAR2(500),
  VICMSUFREMET_NA17            VARCHAR2(500),
  XPED_I30                     VARCHAR2(500),
  NITEMPED_I31                 VARCHAR2(500),
  XPED_I60                     VARCHAR2(500),
  NITEMPED_I61                 VARCHAR2(500)
);

-- The note's referenced documents; TIPO_REFERENCIA names the reference query the row belongs to
-- (COMPLEMENTO_ENTRADA, EXPORTACAO_INDIRETA, DEVOLUCAO, ENTRADA_DOCUMENTOS, SAIDA_DOCUMENTOS, ECF, CUPOM,
-- NOTAS_PRODUTOR, DEVOLUCAO_EXPORT_INDIRETA).
CREATE TABLE VELDA_NFE.V_NFE_REFERENCIA_TX2 (
  ID_NOTA_FISCAL   NUMBER(10) NOT NULL,
  TIPO_REFERENCIA  VARCHAR2(30) NOT NULL,
  ORDEM            NUMBER(5) DEFAULT 1,
  REFNFE_B13 VARCHAR2(500), CUF_B15 VARCHAR2(500), AAMM_B16 VARCHAR2(500), CNPJ_B17 VARCHAR2(500),
  MOD_B18 VARCHAR2(500), SERIE_B19 VARCHAR2(500), NNF_B20 VARCHAR2(500), REFNFE_BA02 VARCHAR2(500),
  CUF_BA04 VARCHAR2(500), AAMM_BA05 VARCHAR2(500), CNPJ_BA06 VARCHAR2(500), MOD_BA07 VARCHAR2(500),
  SERIE_BA08 VARCHAR2(500), NNF_BA09 VARCHAR2(500), CUF_BA11 VARCHAR2(500), AAMM_BA12 VARCHAR2(500),
  CNPJ_BA13 VARCHAR2(500), CPF_BA14 VARCHAR2(500), IE_BA15 VARCHAR2(500), MOD_BA16 VARCHAR2(500),
  SERIE_BA17 VARCHAR2(500), NNF_BA18 VARCHAR2(500), REFCTE_BA19 VARCHAR2(500), REFECF_BA20 VARCHAR2(500),
  MOD_BA21 VARCHAR2(500), NECF_BA22 VARCHAR2(500), NCOO_BA23 VARCHAR2(500), CUF_B20B VARCHAR2(500),
  AAMM_B20C VARCHAR2(500), CNPJ_B20D VARCHAR2(500), CPF_B20E VARCHAR2(500), IE_B20F VARCHAR2(500),
  MOD_B20G VARCHAR2(500), SERIE_B20H VARCHAR2(500), NNF_B20HA VARCHAR2(500)
);
CREATE TABLE VELDA_NFE.V_NFE_FATURA_TX2 (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  NFAT_Y03 VARCHAR2(60), VORIG_Y04 VARCHAR2(20), VDESC_Y05 VARCHAR2(20), VLIQ_Y06 VARCHAR2(20)
);
-- The note's instalments as invoiced; the query numbers those above zero.
CREATE TABLE VELDA_NFE.V_NFE_DUPLICATA_TX2 (
  ID_NOTA_FISCAL   NUMBER(10) NOT NULL,
  NUMERO_TITULO    NUMBER(5),
  DATA_VENCIMENTO  DATE,
  VALOR            NUMBER(15,2)
);
CREATE TABLE VELDA_NFE.V_NFE_EXPORTACAO_TX2 (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  UFEMBARQ_ZA02 VARCHAR2(2), UFSAIDAPAIS_ZA02 VARCHAR2(2), XLOCEMBARQ_ZA03 VARCHAR2(60), XLOCEXPORTA_ZA03 VARCHAR2(60)
);
-- Taxpayer observations ("Filial", "Precoce_MS", "ValorContainer"), in ORDEM.
CREATE TABLE VELDA_NFE.V_NFE_OBSCONT_TX2 (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  ORDEM           NUMBER(2),
  XCAMPO_Z05 VARCHAR2(20), XTEXTO_Z06 VARCHAR2(60)
);
CREATE TABLE VELDA_NFE.V_NFE_ITEM_DI_TX2 (
  ID_ITEM_NOTA  NUMBER(10) NOT NULL,
  NDI_I19 VARCHAR2(15), DDI_I20 VARCHAR2(10), XLOCDESEMB_I21 VARCHAR2(60), UFDESEMB_I22 VARCHAR2(2),
  UFTERCEIRO_I23E VARCHAR2(2), DDESEMB_I23 VARCHAR2(10), TPVIATRANSP_I23A VARCHAR2(2), VAFRMM_I23B VARCHAR2(20),
  TPINTERMEDIO_I23C VARCHAR2(1), CNPJ_I23D VARCHAR2(14), CPF_I23D1 VARCHAR2(11), CEXPORTADOR_I24 VARCHAR2(60)
);
CREATE TABLE VELDA_NFE.V_NFE_ITEM_ADICAO_TX2 (
  ID_ITEM_NOTA  NUMBER(10) NOT NULL,
  NADICAO_I26 VARCHAR2(3), NSEQADIC_I27 VARCHAR2(3), CFABRICANTE_I28 VARCHAR2(60), VDESCDI_I29 VARCHAR2(20),
  NDRAW_I29A VARCHAR2(20)
);
CREATE TABLE VELDA_NFE.V_NFE_ITEM_CRED_PRESUMIDO_TX2 (
  ID_ITEM_NOTA  NUMBER(10) NOT NULL,
  CCREDPRESUMIDO_I05H VARCHAR2(10), PCREDPRESUMIDO_I05I VARCHAR2(20), VCREDPRESUMIDO_I05J VARCHAR2(20)
);
-- The export group of an item: drawback and export registration of the order item's container.
CREATE TABLE VELDA_NFE.V_NFE_ITEM_EXPORTACAO_TX2 (
  ID_ITEM_NOTA  NUMBER(10) NOT NULL,
  NDRAW_I51 VARCHAR2(20), NRE_I53 VARCHAR2(12)
);
-- Indirect export by container: one row per container entry note of the item.
CREATE TABLE VELDA_NFE.V_NFE_ITEM_EXPORT_INDIRETA (
  ID_ITEM_NOTA       NUMBER(10) NOT NULL,
  ORDEM              NUMBER(5),
  NUMERO_RE          VARCHAR2(30),
  CHAVE_ACESSO_NFE   VARCHAR2(44),
  QUANTIDADE_ITEM    NUMBER(15,4)
);
-- Fuel origins of the item's product.
CREATE TABLE VELDA_NFE.V_NFE_ITEM_ORIGEM_COMB_TX2 (
  ID_ITEM_NOTA          NUMBER(10) NOT NULL,
  INDICADOR_EXPORTACAO  NUMBER(1),
  CODIGO_UF_SEFAZ       VARCHAR2(2),
  PERCENTUAL_ORIGEM_UF  NUMBER(9,4)
);
-- The NF-e rows of the web issuer the conference print reads (the issuer keeps them; here they are
-- plain tables under the views' names).
CREATE TABLE VELDA_NFE.VW_NFE2 (
  ID_NOTA                      NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL               NUMBER(10),
  TIPO_DOCUMENTO               NUMBER(1),
  NUMERO_DOCUMENTO             NUMBER(10),
  SERIE                        VARCHAR2(3),
  FANTASIA_EMIT                VARCHAR2(100),
  FONE_EMIT                    VARCHAR2(20),
  CNPJ_EMIT                    VARCHAR2(20),
  LOGRADOURO_EMIT              VARCHAR2(100),
  NUMERO_EMIT                  VARCHAR2(10),
  BAIRRO_EMIT                  VARCHAR2(60),
  CEP_EMIT                     VARCHAR2(10),
  MUNICIPIO_EMIT               VARCHAR2(60),
  UF_EMIT                      VARCHAR2(2),
  NOME_DEST                    VARCHAR2(100),
  CNPJ_CPF_DEST                VARCHAR2(20),
  INSCRICAO_ESTADUAL_DEST      VARCHAR2(20),
  IEST                         VARCHAR2(20),
  LOGRADOURO_DEST              VARCHAR2(100),
  NUMERO_DEST                  VARCHAR2(10),
  BAIRRO_DEST                  VARCHAR2(60),
  CEP_DEST                     VARCHAR2(10),
  MUNICIPIO_DEST               VARCHAR2(60),
  TELEFONE_DEST                VARCHAR2(20),
  UF_DEST                      VARCHAR2(2),
  FORMA_PAGAMENTO              NUMBER(1),
  DATA_EMISSAO                 VARCHAR2(10),
  DATA_SAIDA_ENTRADA           VARCHAR2(10),
  BASE_CALCULO_ICMS            NUMBER(15,2),
  VALOR_ICMS                   NUMBER(15,2),
  BASE_CALCULO_ICMS_ST         NUMBER(15,2),
  VALOR_ICMS_ST                NUMBER(15,2),
  VALOR_FCP                    NUMBER(15,2),
  VALOR_FCP_ST                 NUMBER(15,2),
  TOTAL_PRODUTOS               NUMBER(15,2),
  VALOR_FRETE                  NUMBER(15,2),
  VALOR_SEGURO                 NUMBER(15,2),
  VALOR_DESCONTO               NUMBER(15,2),
  DESPESAS_ACESSORIAS          NUMBER(15,2),
  VALOR_IPI                    NUMBER(15,2),
  VALOR_TOTAL                  NUMBER(15,2),
  XNOME_TRANS                  VARCHAR2(100),
  MODALIDADE_FRETE             NUMBER(1),
  PLACA                        VARCHAR2(10),
  UF_PLACA                     VARCHAR2(2),
  CPF_CNPJ_TRANS               VARCHAR2(20),
  XENDER_TRANS                 VARCHAR2(100),
  XMUN_TRANS                   VARCHAR2(60),
  UF                           VARCHAR2(2),
  IE_TRANS                     VARCHAR2(20),
  QUANTIDADE_VOLUMES           NUMBER(10),
  ESPECIE_VOLUMES              VARCHAR2(20),
  MARCA                        VARCHAR2(20),
  PESO_BRUTO                   NUMBER(15,3),
  PESO_LIQUIDO                 NUMBER(15,3),
  INFORMACOES_COMPLEMENTARES   VARCHAR2(4000),
  INFORMACOES_ADICIONAIS_FISCO VARCHAR2(4000)
);
CREATE TABLE VELDA_NFE.VW_ITEM_NFE2 (
  ID_NOTA_FISCAL     NUMBER(10),
  CODIGO_PRODUTO     VARCHAR2(20),
  DESCRICAO          VARCHAR2(200),
  NCM                VARCHAR2(10),
  CST_ICMS           VARCHAR2(3),
  CFOP               VARCHAR2(4),
  UNIDADE_MEDIDA     VARCHAR2(6),
  QUANTIDADE         NUMBER(15,4),
  VALOR_UNITARIO     VARCHAR2(20),
  TOTAL_ITEM         NUMBER(15,2),
  BASE_CALCULO_ICMS  NUMBER(15,2),
  VALOR_ICMS         NUMBER(15,2),
  VALOR_IPI          NUMBER(15,2),
  ALIQUOTA_ICMS      NUMBER(7,2),
  ALIQUOTA_IPI       NUMBER(7,2),
  -- An item's weight, which the paper-form layouts print beside its quantity.
  PESO               NUMBER(15,3)
);
CREATE TABLE VELDA_NFE.VW_FATURA2 (
  ID_NOTA_FISCAL  NUMBER(10),
  NDUP            VARCHAR2(30),
  DVENC           VARCHAR2(10),
  VDUP            NUMBER(15,2)
);

-- Correction letters (CC-e) of an NF-e; the register counts them per note.
CREATE SEQUENCE VELDA_NFE.SQ_NOTA_FISCAL_CCE START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_NFE.NOTA_FISCAL_CCE (
  ID_NOTA_FISCAL_CCE    NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL        NUMBER(10) NOT NULL,
  TEXTO_CORRECAO        VARCHAR2(4000),
  SEQUENCIAL_EVENTO     NUMBER(4),
  DATA_REGISTRO_EVENTO  DATE,
  XML                   CLOB,
  NUMERO_PROTOCOLO      VARCHAR2(60),
  DATA_CRIACAO          DATE DEFAULT SYSDATE,
  USUARIO_CRIACAO       VARCHAR2(30) DEFAULT USER,
  DATA_ULTIMO_EMAIL     DATE,
  USUARIO_ULTIMO_EMAIL  VARCHAR2(30),
  CONSTRAINT PK_NOTA_FISCAL_CCE PRIMARY KEY (ID_NOTA_FISCAL_CCE)
);
CREATE INDEX VELDA_NFE.IX_NOTA_FISCAL_CCE_NOTA ON VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL);

-- Events of an NF-e as the document manager or the authority report them (letters, cancellation,
-- closing...); a fetch only adds the ones not stored yet.
CREATE SEQUENCE VELDA_NFE.SQ_NOTA_FISCAL_EVENTOS START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_NFE.NOTA_FISCAL_EVENTOS (
  ID_NOTA_FISCAL_EVENTOS  NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL          NUMBER(10) NOT NULL,
  HANDLE_EDOC             NUMBER(15),
  DATA_HORA               DATE,
  TIPO                    VARCHAR2(100),
  PROTOCOLO               VARCHAR2(60),
  SITUACAO                VARCHAR2(60),
  MOTIVO                  VARCHAR2(500),
  XML                     BLOB,
  CONSTRAINT PK_NOTA_FISCAL_EVENTOS PRIMARY KEY (ID_NOTA_FISCAL_EVENTOS)
);
CREATE INDEX VELDA_NFE.IX_NOTA_FISCAL_EVENTOS_NOTA ON VELDA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL);

-- Recipient manifest events accepted for a key; the highest id is the key's current state.
CREATE SEQUENCE VELDA_NFE.SQ_HISTORICO_MANIFESTO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE VELDA_NFE.HISTORICO_MANIFESTO (
  ID_HISTORICO_MANIFESTO   NUMBER(10) NOT NULL,
  CHAVE_ACESSO             VARCHAR2(44),
  DATA_EVENTO              DATE,
  EVENTO                   VARCHAR2(2),
  JUSTIFICATIVA            VARCHAR2(500),
  USUARIO                  VARCHAR2(30),
  WEBSERVICE_RETORNO       CLOB,
  CONSTRAINT PK_HISTORICO_MANIFESTO PRIMARY KEY (ID_HISTORICO_MANIFESTO)
);
-- The key's last event is found in the index alone (the incoming register asks it of every note).
CREATE INDEX VELDA_NFE.IX_HISTORICO_MANIFESTO_CHAVE ON VELDA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, ID_HISTORICO_MANIFESTO);
