-- VELDA_FRO: the fleet (vehicles and their fleet types).

CREATE TABLE VELDA_FRO.TIPO_FROTA (
  CODIGO_TIPO                 NUMBER(10) NOT NULL,
  DESCRICAO                   VARCHAR2(60),
  PESO_MAXIMO_FROTA_BALANCAO  NUMBER(15,3),
  PESO_MINIMO_FROTA_BALANCAO  NUMBER(15,3),
  CAPACIDADE_KG               NUMBER(15,3),
  CONSTRAINT PK_TIPO_FROTA PRIMARY KEY (CODIGO_TIPO)
);
-- Expense types of the fleet; a freight calculation names the one its freight is booked under.
CREATE TABLE VELDA_FRO.TIPO_DESPESA (
  CODIGO_TIPO_DESPESA  NUMBER(10) NOT NULL,
  DESCRICAO            VARCHAR2(60),
  CONSTRAINT PK_TIPO_DESPESA PRIMARY KEY (CODIGO_TIPO_DESPESA)
);
CREATE TABLE VELDA_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  PLACA               VARCHAR2(10),
  UF_PLACA            VARCHAR2(2),
  ATIVO_INATIVO       VARCHAR2(1) DEFAULT 'A',
  CAPACIDADE_CARGA    NUMBER(15,2),
  CODIGO_TIPO         NUMBER(10),
  NUMERO_PLACA        VARCHAR2(10),
  PLACA_CARRETA       VARCHAR2(10),
  -- "P" own fleet, else outsourced.
  CONDICAO_EQUIPAMENTO  VARCHAR2(1),
  -- The vehicle's registration number and its owner, shown with the vehicles of a cargo manifest.
  RENAVAM             VARCHAR2(11),
  ID_ENTIDADE_PROPRIETARIO  NUMBER(10),
  -- The make (freight bills copy its name) and the carriers' registry number a CT-e requires.
  CODIGO_MARCA        NUMBER(10),
  RNTRC               VARCHAR2(20),
  TIPO_RODADO               VARCHAR2(2),
  TIPO_CARROCERIA           VARCHAR2(2),
  -- The vehicle's code at Trafegus.
  ID_INTEGRACAO_TRAFEGUS    VARCHAR2(30),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);
-- Vehicle makes.
CREATE TABLE VELDA_FRO.MARCA (
  CODIGO_MARCA  NUMBER(10) NOT NULL,
  DESCRICAO     VARCHAR2(60),
  CONSTRAINT PK_MARCA PRIMARY KEY (CODIGO_MARCA)
);
