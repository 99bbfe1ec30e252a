-- The manifest history of the inbox of company 1: the authority's replies of the recorded events, so
-- the history dialog of the "MDe" cells shows what was answered.
UPDATE VELDA_NFE.HISTORICO_MANIFESTO
   SET WEBSERVICE_RETORNO = '<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>1</idLote><tpAmb>1</tpAmb><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao="1.00"><infEvento><tpAmb>1</tpAmb><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>' || CHAVE_ACESSO || '</chNFe><tpEvento>210210</tpEvento><nProt>135240000282000</nProt></infEvento></retEvento></retEnvEvento>'
 WHERE ID_HISTORICO_MANIFESTO IN (28200, 28201, 28205, 28206);
UPDATE VELDA_NFE.HISTORICO_MANIFESTO
   SET WEBSERVICE_RETORNO = '<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>1</idLote><tpAmb>1</tpAmb><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao="1.00"><infEvento><tpAmb>1</tpAmb><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>' || CHAVE_ACESSO || '</chNFe><tpEvento>210200</tpEvento><nProt>135240000282002</nProt></infEvento></retEvento></retEnvEvento>'
 WHERE ID_HISTORICO_MANIFESTO IN (28202, 28204);
UPDATE VELDA_NFE.HISTORICO_MANIFESTO
   SET JUSTIFICATIVA = 'Mercadoria nao solicitada pela empresa',
       WEBSERVICE_RETORNO = '<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>1</idLote><tpAmb>1</tpAmb><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao="1.00"><infEvento><tpAmb>1</tpAmb><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>' || CHAVE_ACESSO || '</chNFe><tpEvento>210220</tpEvento><nProt>135240000282003</nProt></infEvento></retEvento></retEnvEvento>'
 WHERE ID_HISTORICO_MANIFESTO = 28203;
