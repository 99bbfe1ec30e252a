-- What the DANFE kinds of loading list 19602 carry beyond the common TX2 rows: 19621's carrier and
-- volumes, 19622's foreign buyer (no CNPJ: its tax id abroad), the export operation and its landscape
-- print; 19623 issued in production.
UPDATE VELDA_NFE.V_NFE_TX2 SET MODFRETE_X02 = '0', CNPJ_X04 = '12345678000195', XNOME_X06 = 'Transportes Rapido Ltda',
  XENDER_X08 = 'Avenida Costa e Silva, 1500', XMUN_X09 = 'Campo Grande', UF_X10 = 'MS', QVOL_X27 = '3', ESP_X28 = 'CAIXA',
  MARCA_X29 = 'FRIGOPAULISTA', PESOL_X31 = '75.000', PESOB_X32 = '78.000'
  WHERE ID_NOTA_FISCAL = 19621;
UPDATE VELDA_NFE.V_NFE_TX2 SET NATOP_B04 = 'VENDA PARA O EXTERIOR', IDDEST_B11A = '3', TPIMP_B21 = '2',
  DOCUMENTO_DEST = NULL, IDESTRANGEIRO_E03A = '30712345678', XLGR_E06 = 'Avenida Corrientes', NRO_E07 = '1234',
  XBAIRRO_E09 = 'San Nicolas', CMUN_E10 = '9999999', XMUN_E11 = 'EXTERIOR', UF_E12 = 'EX', CPAIS_E14 = '0639',
  XPAIS_E15 = 'ARGENTINA', INDIEDEST_E16A = '9'
  WHERE ID_NOTA_FISCAL = 19622;
UPDATE VELDA_NFE.V_NFE_ITEM_TX2 SET CFOP_I08 = '7101' WHERE ID_NOTA_FISCAL = 19622;
-- The EPEC note went out in production while the authority was down (a homologation DANFE carries only its
-- "SEM VALOR FISCAL" mark, not the contingency's).
UPDATE VELDA_NFE.V_NFE_TX2 SET TPAMB_B24 = '1' WHERE ID_NOTA_FISCAL = 19623;
