<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>All the files</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>All supported image formats</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>A Velmorant product</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Send messages with Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sign off</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Create DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Unable to create DNA file</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Create unique file</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creating unique file</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Decompressing</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Decipher</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Deciphering</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>File's owner</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Encrypting</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>If you want the encrypted files to be saved in another folder, you must select it</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Incorrect or unsupported file format</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>The selected image is too small to hold the selected file. You must choose a larger image.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extract</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>You have not defined the name of the file to extract.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Frequently Asked Questions</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destination of the archives</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Choose how the destination files will be saved</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error reading file. Invalid or damaged file.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>File to hide</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>File to extract</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generating directory tree</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>About Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Pack the whole selection into one encrypted file</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Decrypt files</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Encrypt files and folders</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adding files to the virtual drive ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Keep the original files after the operation</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>The encrypted file takes the place and the name of the original</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Encrypt just for me Only files can be decrypted from this user.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Encrypt with an independent DNA. You can distribute the DNA on your own to those people to whom you want to grant them access to the files.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Could not read DNA file. Illegible format or damaged file</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Keep original files</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Maintain source directory structure</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Change of language</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Search DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>I</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>No file has been selected to encrypt</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>These items come after a packed file and were not decrypted:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>To accept</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Open files</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Open folders</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Replace originals</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>This option will permanently delete the files after encrypting them. Use it with care.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Save to the same folder</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Examine...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Browse by folders</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Select image</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Select individually</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>These items could not be read and were skipped:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Specific folder</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA Independent</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extract from a picture</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Hide in a picture</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>The selected file is larger than your picture can hold. Largest file size:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>The selected picture is too small to hold the chosen file. Smallest picture size:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganography</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Successful steganography</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Successfully decrypted</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Successful encryption</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Successful extraction</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>An error has occurred. Verify the existence of the files involved and their DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Unable to open DNA file</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA not selected</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>File not selected</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Folder not selected</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Image not selected</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verify your connection to perform this operation.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtual units</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>wants to be your friend.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant will try to run. But for the best results, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>you need a resolution of at least 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Your screen resolution is too small for Velmorant.</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>For encryption purposes, the image must be in BMP format. As this format is different from the chosen one, we will carry out the conversion for you. Do you agree?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Writing ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Yes</translation>
    </message>
</context>
</TS>
