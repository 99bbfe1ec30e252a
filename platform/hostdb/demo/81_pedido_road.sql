-- Itau slips (species 8701) for the orders a clerk types on the demo: agent 1 may sell with them, with no
-- minimum order, and the 28-day condition (key 2) takes them.
INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (8701, 1, 0);
INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CONDICAO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (8701, 2);
