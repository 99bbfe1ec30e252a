-- The guides printed line by line on the second printer (Lorvane's form prints the packing of each
-- product): the packing of the products of loading list 27301.
UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM = 'CX PAPELAO 20KG' WHERE SEQUENCIAL_PRODUTO BETWEEN 27301 AND 27312;
UPDATE VELDA_VEN.PRODUTO SET EMBALAGEM = 'SACO RAFIA' WHERE SEQUENCIAL_PRODUTO = 27313;
