-- A cancelled note's open titles are withdrawn from the bank: every company that bills through its sales
-- parameters asks for the write-off ("PEDIDO DE BAIXA", which goes out with the next remittance) when one
-- of its notes is cancelled. The same instruction marks a title as withdrawn for its complementary and
-- substitute slips.
UPDATE VELDA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 22804 WHERE CODIGO_INSTRUCAO_CANCELAMENTO IS NULL;
