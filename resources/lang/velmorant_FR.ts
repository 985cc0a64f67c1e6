<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Tous les formats d'image pris en charge</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un produit Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Envoyer les messages avec Entrée</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Créer un DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Impossible de créer le fichier DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Créer un fichier unique</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Création du fichier unique</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Déchiffrement</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Propriétaire du fichier</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Si vous voulez que les fichiers chiffrés soient enregistrés dans un autre dossier, vous devez le sélectionner</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Format de fichier incorrect ou non pris en charge</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>L'image sélectionnée est trop petite pour contenir le fichier choisi. Vous devez choisir une image plus grande.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extraire</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Vous n'avez pas défini le nom du fichier à extraire.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destination des fichiers</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Choisissez comment les fichiers de destination seront enregistrés</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Erreur de lecture du fichier. Fichier invalide ou endommagé.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Fichier à cacher</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Fichier à extraire</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Création de l'arborescence</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Cacher</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>À propos de Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Regroupe toute la sélection dans un seul fichier chiffré</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Déchiffrer des fichiers</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Chiffrer des fichiers et des dossiers</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Ajout de fichiers à l'unité virtuelle ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Conserve les fichiers d'origine après l'opération</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Le fichier chiffré prend la place et le nom de l'original</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Chiffrer pour moi seul. Les fichiers ne pourront être déchiffrés que par cet utilisateur.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Chiffrer avec un DNA indépendant. Vous pouvez remettre vous-même le DNA aux personnes à qui vous voulez donner accès aux fichiers.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Impossible de lire le fichier DNA. Format illisible ou fichier endommagé</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Conserver les fichiers d'origine</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Conserver l'arborescence d'origine</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Changement de langue</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Choix de la langue</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Chercher un DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Aucun fichier n'a été sélectionné</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Ces éléments suivent un fichier groupé et n'ont pas été déchiffrés :</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Ouvrir des dossiers</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Opération annulée</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Remplacer les originaux</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Cette option supprimera définitivement les fichiers après les avoir chiffrés. Utilisez-la avec prudence.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Enregistrer dans le même dossier</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Sélectionner un fichier</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Sélectionner une image</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Image :</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Sélectionner individuellement</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Ces éléments n'ont pas pu être lus et ont été ignorés :</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Dossier spécifique</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA indépendant</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraire d'une image</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Cacher dans une image</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>Le fichier sélectionné est plus grand que ce que votre image peut contenir. Taille maximale du fichier :</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>L'image sélectionnée est trop petite pour contenir le fichier choisi. Taille minimale de l'image :</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Stéganographie</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Stéganographie réussie</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Déchiffrement réussi</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Chiffrement réussi</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extraction réussie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Une erreur s'est produite. Vérifiez l'existence des fichiers concernés et leur DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Impossible d'ouvrir le fichier DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Fichier non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Dossier non sélectionné</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Image non sélectionnée</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Vérifiez votre connexion pour effectuer cette opération.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unités virtuelles</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>veut être votre ami.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant va essayer de démarrer. Mais pour de meilleurs résultats, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>il vous faut une résolution d'au moins 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La résolution de votre écran est trop petite pour Velmorant.</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Pour le chiffrement, l'image doit être au format BMP. Ce format étant différent de celui choisi, nous allons effectuer la conversion pour vous. Êtes-vous d'accord ?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>En train d'écrire ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Oui</translation>
    </message>
</context>
</TS>
