-- The demo supplier's NF-e in the inbox folder (demo/caixa-nfe): Distribuidora Aurora sells from SP to
-- company 1 in MS, an interstate sale (6102 on its note), which the imports of "Compra para revenda" learnt
-- to take in as an interstate purchase for resale (2102); its sales inside its own state (5102) stay 1102.
INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (12890, 12100, '6102', '2102');
