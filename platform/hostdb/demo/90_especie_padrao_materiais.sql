-- The species the XML import gives the payable titles it makes: company 1 takes suppliers' notes in as
-- duplicates (DUP, 17001), so the titles of an imported note are listed on the payables list.
UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET SEQUENCIAL_ESPECIE_DEFAULT = 17001 WHERE CODIGO_EMPRESA = 1;
