-- The charge species the demo's orders are invoiced with name the title species of their titles, as the
-- company's own charge species do: the receivable titles the day's invoicing makes are duplicates
-- (DM), which the receivables screens list, settle and instruct by species.
UPDATE VELDA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 1
 WHERE ID_ESPECIE_COBRANCA IN (8701, 12301) AND SEQUENCIAL_ESPECIE_TITULO IS NULL;
