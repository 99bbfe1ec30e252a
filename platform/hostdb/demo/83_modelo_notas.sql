-- Every NF-e record with an access key names the EFD document model its key carries (55, the NF-e), as
-- the invoicing does for the notes it makes, so the fiscal-notes register shows its "Mod.".
UPDATE VELDA_NFE.NOTA_FISCAL F
   SET F.ID_MODELO_DOCUMENTO_EFD = (SELECT MIN(M.ID_MODELO_DOCUMENTO_EFD) FROM VELDA_FIS.MODELO_DOCUMENTO_EFD M
                                     WHERE M.CODIGO = SUBSTR(F.CHAVE_ACESSO, 21, 2))
 WHERE F.ID_MODELO_DOCUMENTO_EFD IS NULL AND LENGTH(F.CHAVE_ACESSO) = 44;
