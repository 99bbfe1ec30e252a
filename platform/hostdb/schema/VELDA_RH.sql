-- VELDA_RH: employees, who are also the system's users (USERNAME = the database user), with their rights.

CREATE TABLE VELDA_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO              NUMBER(10) NOT NULL,
  NOME                            VARCHAR2(100),
  USERNAME                        VARCHAR2(30),
  CODIGO_EMPRESA                  NUMBER(5),
  ID_ENTIDADE                     NUMBER(10),
  EMAIL                           VARCHAR2(200),
  ATIVO                           NUMBER(1) DEFAULT 1,
  PERMITE_REABRIR_PEDIDO          NUMBER(1) DEFAULT 0,
  LIBERA_PEDIDO_SEM_SINTEGRA      NUMBER(1) DEFAULT 0,
  PERMITE_LIBERAR_PRECO_VENDA     NUMBER(1) DEFAULT 0,
  ALTERAR_PEDIDOS                 NUMBER(1) DEFAULT 0,
  ALTERA_PEDIDO_APROVADO          NUMBER(1) DEFAULT 0,
  PERMITE_PREC_FORA_FX_LIBERACAO  NUMBER(1) DEFAULT 0,
  CTE_PERMITIR_FATURAR            NUMBER(1) DEFAULT 1,
  PERMITE_CLIENTE_DEV_ROMANEIO    NUMBER(1) DEFAULT 0,
  LIBERAR_EXPEDICAO               NUMBER(1) DEFAULT 0,
  ENCERRAR_ITEM_EXPEDICAO         NUMBER(1) DEFAULT 0,
  -- Whether the employee sees the freight fields of an order.
  VISUALIZA_FRETE_PEDIDO          NUMBER(1),
  -- Whether the employee may change the load of a list already sent to the route planner.
  PERMITE_ALTERAR_ROM_INTEGRADO   NUMBER(1) DEFAULT 0,
  -- The employee's function (drivers are those of CONFIG_VELDA.CODIGO_FUNCAO_MOTORISTA).
  CODIGO_FUNCAO                   NUMBER(10),
  PERMITE_FECHAMENTO_FRETE_VENDA  NUMBER(1) DEFAULT 0,
  PERMITE_INF_QTDE_GANCHOS_ROMAN  NUMBER(1) DEFAULT 0,
  PERMITE_INF_QTDE_PALLET_ROMAN   NUMBER(1) DEFAULT 0,
  -- Order-list rights (1 = allowed).
  VISUALIZAR_PEDIDOS              NUMBER(1) DEFAULT 0,
  VISUALIZA_PEDIDOS_USUARIO       NUMBER(1) DEFAULT 0,
  CANCELAR_PEDIDO                 NUMBER(1) DEFAULT 0,
  PERMITE_GERAR_ROM_TELA_PEDIDO   NUMBER(1) DEFAULT 0,
  VISUALIZAR_REGIOES              NUMBER(1) DEFAULT 0,
  LIBERA_CARREGAMENTO_DIVERGENTE  NUMBER(1),
  -- The employee may change invoiced notes.
  ALTERAR_NOTA_SAIDA              NUMBER(1),
  -- The item commission: whether the user sees it, and whether he may only raise (1) or only lower (0) it.
  PERMITE_VISUALIZAR_COMISSAO     NUMBER(1),
  MODO_ALTERACAO_COMISSAO         NUMBER(1),
  -- An employee's CPF (a driver's on the delivery order).
  CPF                             VARCHAR2(14),
  -- The order item dialog's rights: deactivate the sales-order validation, see the shipping criteria, stock check.
  PERMITE_DESATIVAR_VALIDACAO     NUMBER(1) DEFAULT 0,
  VISUALIZA_CRITERIO_EXPEDICAO    NUMBER(1) DEFAULT 0,
  VERIFICA_ESTOQUE                NUMBER(1) DEFAULT 0,
  -- The employee may delete a receivable title's collection instructions.
  PERMITE_EXCLUIR_INSTRUCOES      NUMBER(1) DEFAULT 0,
  -- "V": documents of the e-Doc runs are shown on screen instead of printed.
  MODO_EMISSAO_DOCUMENTO_EDOC     VARCHAR2(1),
  -- 1: may change a note's total values on the fiscal-notes register.
  ALTERAR_VALOR_NOTA     NUMBER(1) DEFAULT 0,
  -- 0 (or no row): the employee sees only the payable titles he created.
  VISUALIZAR_TITULO_PAGAR NUMBER(1),
  -- 1: may cancel settlements of receivable titles.
  CANCELAR_LIQUIDACAO    NUMBER(1) DEFAULT 0,
  -- Payables: may change the distribution of approved or endorsed titles.
  ALTERAR_DISTRIBUICAO            NUMBER(1) DEFAULT 0,
  -- Payables: 0 (or no row) forbids adding, changing and deleting the cost lines of a title.
  PERMITE_EXCLUIR_DISTRIB_FIN     NUMBER(1) DEFAULT 0,
  PERMITE_EXCLUIR_OCORRENCIA      NUMBER(1) DEFAULT 0,
  -- The person's code at Trafegus (drivers and delivery assistants).
  ID_MOTORISTA_TRAFEGUS  VARCHAR2(30),
  -- Receivable titles: all titles visible (else only the user's own), existing titles changeable ("1").
  VISUALIZAR_TITULO_RECEBER NUMBER(1),
  ALTERAR_TITULO            VARCHAR2(1),
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO)
);

CREATE UNIQUE INDEX VELDA_RH.UK_FUNCIONARIO_USERNAME ON VELDA_RH.FUNCIONARIO (USERNAME);

-- Superiors of an employee (who is told of a weight divergence released) and the right to release it.
CREATE TABLE VELDA_RH.FUNCIONARIO_SUBORDINADO (
  CODIGO_FUNCIONARIO  NUMBER(10) NOT NULL,
  CODIGO_SUBORDINADO  NUMBER(10) NOT NULL
);

-- The GPS (social security) payment codes a tax modality refers to.
CREATE TABLE VELDA_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) NOT NULL,
  CODIGO                     VARCHAR2(10),
  DESCRICAO                  VARCHAR2(500),
  CONSTRAINT PK_PARAMETRO_PAGAMENTO_INSS PRIMARY KEY (ID_PARAMETRO_PAGAMENTO_INSS)
);
